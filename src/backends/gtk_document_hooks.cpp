#include "src/backends/gtk_document_hooks.hpp"

#include <memory>
#include <utility>

namespace vuo {
namespace {

// `done`, once: when the returned function is called or after `timeoutMs`
// (with null), whichever comes first; `timedOut` first when the time ran out.
HookAnswered onceWithin(unsigned timeoutMs, HookAnswered done, std::function<void()> timedOut) {
  struct Once {
    HookAnswered done;
    std::function<void()> timedOut;
    guint timeout = 0;
    void run(const Json& answer) {
      if (timeout) g_source_remove(timeout);
      timeout = 0;
      if (done) std::exchange(done, nullptr)(answer);
    }
  };
  auto once = std::make_shared<Once>(Once{std::move(done), std::move(timedOut)});
  once->timeout = g_timeout_add_full(
      G_PRIORITY_DEFAULT, timeoutMs,
      [](gpointer data) {
        auto& once = *static_cast<std::shared_ptr<Once>*>(data);
        once->timeout = 0;
        if (once->done) once->timedOut();
        once->run(nullptr);
        return G_SOURCE_REMOVE;
      },
      new std::shared_ptr<Once>(once),
      [](gpointer data) { delete static_cast<std::shared_ptr<Once>*>(data); });
  return [once](const Json& answer) { once->run(answer); };
}

// Runs the hook `name` of the document, if it has one, with the argument as
// JSON; its answer comes back as JSON text.
constexpr char kDocumentHookScript[] = R"JS(
  const hooks = window.vuoDocument;
  const hook = hooks && hooks[name];
  const answer = typeof hook === 'function' ? await hook.call(hooks, JSON.parse(argument)) : null;
  return JSON.stringify(answer ?? null);
)JS";

}  // namespace

void callDocumentHook(WebKitWebView* view, const char* name, const std::string& argument,
                      unsigned timeoutMs, HookAnswered done) {
  // A close that goes on without the answer may miss the document's last write: say so.
  auto* answered = new HookAnswered(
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
        std::unique_ptr<HookAnswered> answered(static_cast<HookAnswered*>(data));
        GError* error = nullptr;
        JSCValue* value = webkit_web_view_call_async_javascript_function_finish(
            WEBKIT_WEB_VIEW(view), result, &error);
        Json answer = nullptr;
        if (value && jsc_value_is_string(value)) {
          gchar* text = jsc_value_to_string(value);
          answer = parseJson(text).value_or(Json(nullptr));
          g_free(text);
        }
        if (value) g_object_unref(value);
        if (error) {
          g_printerr("vuo: the document did not answer: %s\n", error->message);
          g_error_free(error);
        }
        (*answered)(answer);
      },
      answered);
}

}  // namespace vuo
