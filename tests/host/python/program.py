"""The real program with its test hooks (VUO_HOST_DRIVER), driven as the host
tests drive it: one JSON command a line, scripts run in the page."""

import json
import os
import subprocess
import tempfile
import time

HELPERS = """
  const until = async (find, ms = 15000) => {
    const end = Date.now() + ms;
    for (;;) {
      const found = find();
      if (found) return found;
      if (Date.now() > end) throw new Error('not found: ' + find);
      await new Promise((r) => setTimeout(r, 50));
    }
  };
  const click = async (text) => (await until(() => [...document.querySelectorAll('button')]
      .find((b) => b.textContent.trim() === text && !b.disabled))).click();
"""


def _stat(pid):
    """The fields of /proc/PID/stat after the process's name, or None once it is gone."""
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()
    except OSError:
        return None


def _children(parent):
    """The processes `parent` started (the web view's), each as its pid and start time."""
    found = []
    for entry in os.listdir("/proc"):
        fields = _stat(entry) if entry.isdigit() else None
        if fields and int(fields[1]) == parent:
            found.append((int(entry), fields[19]))
    return found


def _running(pid, started):
    fields = _stat(pid)
    return fields is not None and fields[19] == started and fields[0] != "Z"


class Program:
    """The program under test, driven by one JSON command a line."""

    def __init__(self, **environment):
        self.home = tempfile.TemporaryDirectory()
        env = dict(os.environ, LANG="C.UTF-8", **environment)
        for name in ("XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"):
            env[name] = os.path.join(self.home.name, name)
        env.pop("NO_AT_BRIDGE", None)
        self.process = subprocess.Popen(
            [os.environ["VUO_HOST_DRIVER"]], stdin=subprocess.PIPE, stdout=subprocess.PIPE, env=env, text=True
        )
        self.next_id = 0
        self.wait_for(lambda message: message.get("event") == "loaded")

    def wait_for(self, accept):
        for line in self.process.stdout:
            try:
                message = json.loads(line)
            except ValueError:
                continue
            if accept(message):
                return message
        raise AssertionError("the program ended")

    def command(self, command):
        """Sends a driver command ({"cmd": "screenshot", "path": ...}) and returns its answer's value."""
        self.next_id += 1
        self.process.stdin.write(json.dumps({**command, "id": self.next_id}) + "\n")
        self.process.stdin.flush()
        answer = self.wait_for(lambda message: message.get("id") == self.next_id)
        if not answer.get("ok"):
            raise AssertionError(answer.get("error"))
        return answer.get("value")

    def eval(self, script):
        """Runs `script` in the page after the helpers (until, click) and returns what it returns."""
        return self.command({"cmd": "eval", "js": HELPERS + script})

    def close(self):
        web_view = _children(self.process.pid)
        self.process.stdin.write(json.dumps({"cmd": "close", "id": 0}) + "\n")
        self.process.stdin.flush()
        self.process.wait(timeout=30)
        # The web view's processes end a moment after the program, writing its
        # storage and cache into the profile until then.
        end = time.monotonic() + 30
        while any(_running(*process) for process in web_view):
            if time.monotonic() > end:
                raise AssertionError("the web view's processes did not end")
            time.sleep(0.05)
        self.home.cleanup()
