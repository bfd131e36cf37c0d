#include "src/backends/gtk_document_hooks.hpp"

#include <memory>
#include <utility>

namespace vuo {
namespace {

// `done`, once: when the returned function is called or after `timeoutMs`,
// whichever comes first; `timedOut` first when the time ran out.
std::function<void()> onceWithin(unsigned timeoutMs, std::function<void()> done,
                                 std::function<void()> timedOut) {
  struct Once {
    std::function<void()> done;
    std::function<void()> timedOut;
    guint timeout = 0;
    void run() {
      if (timeout) g_source_remove(timeout);
      timeout = 0;
      if (done) std::exchange(done, nullptr)();
    }
  };
  auto once = std::make_shared<Once>(Once{std::move(done), std::move(timedOut)});
  once->timeout = g_timeout_add_full(
      G_PRIORITY_DEFAULT, timeoutMs,
      [](gpointer data) {
        auto& once = *static_cast<std::shared_ptr<Once>*>(data);
        once->timeout = 0;
        if (once->done) once->timedOut();
        once->run();
        return G_SOURCE_REMOVE;
      },
      new std::shared_ptr<Once>(once),
      [](gpointer data) { delete static_cast<std::shared_ptr<Once>*>(data); });
  return [once] { once->run(); };
}

// Runs the hook `name` of the document, if it has one, with the argument as JSON.
constexpr char kDocumentHookScript[] = R"JS(
  const hooks = window.vuoDocument;
  const hook = hooks && hooks[name];
  if (typeof hook === 'function') await hook.call(hooks, JSON.parse(argument));
)JS";

}  // namespace

void callDocumentHook(WebKitWebView* view, const char* name, const std::string& argument,
                      unsigned timeoutMs, std::function<void()> done) {
  // A close that goes on without the answer may miss the document's last write: say so.
  auto* answered = new std::function<void()>(
      onceWithin(timeoutMs, std::move(done), [hook = std::string(name), timeoutMs] {
        g_printerr("vuo: the document did not answer \"%s\" within %u ms\n", hook.c_str(),
                   timeoutMs);
      }));
  GVariantDict arguments;
  g_variant_dict_init(&arguments, nullptr);
  g_variant_dict_insert(&arguments, "name", "s", name);
  g_variant_dict_insert(&arguments, "argument", "s", argument.c_str());
  webkit_web_view_call_async_javascript_function(
      view, kDocumentHookScript, -1, g_variant_dict_end(&arguments), nullptr, nullptr, nullptr,
      [](GObject* view, GAsyncResult* result, gpointer data) {
        std::unique_ptr<std::function<void()>> answered(static_cast<std::function<void()>*>(data));
        GError* error = nullptr;
        JSCValue* value = webkit_web_view_call_async_javascript_function_finish(
            WEBKIT_WEB_VIEW(view), result, &error);
        if (value) g_object_unref(value);
        if (error) {
          g_printerr("vuo: the document did not answer: %s\n", error->message);
          g_error_free(error);
        }
        (*answered)();
      },
      answered);
}

}  // namespace vuo
