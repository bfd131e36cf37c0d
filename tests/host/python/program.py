"""The real program with its test hooks (VUO_HOST_DRIVER), driven as the host
tests drive it: one JSON command a line, scripts run in the page."""

import json
import os
import subprocess
import tempfile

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
        self.process.stdin.write(json.dumps({"cmd": "close", "id": 0}) + "\n")
        self.process.stdin.flush()
        self.process.wait(timeout=30)
        self.home.cleanup()
