/*
 * Lets commands take the user's place in a real GTK and WebKit window: they run script, take
 * pictures, print to a PDF, answer file dialogs and load foreign pages. WebKit's asynchronous
 * calls carry the caller's callback as a heap object, which the completion takes back and frees.
 * Page loads and prints end in a later signal, so their callbacks wait in loaded_ and printed_ and
 * are taken out before they are called. Dialog answers are queued beforehand and used in order;
 * with none queued, the base class shows its own dialog.
 */
#include "tests/host/driver/driver_webview.hpp"

#include <memory>

namespace vuo::driver {
namespace {

// Takes back an object that was passed through a C callback with new, so that every return path
// frees it. T must be the type given to new, and each pointer may be taken only once.
template <typename T>
std::unique_ptr<T> take(gpointer data) {
  return std::unique_ptr<T>(static_cast<T*>(data));
}

// Copies the message and frees the error, which the caller must not use afterwards.
std::string takeMessage(GError* error) {
  std::string message = error ? error->message : "unknown error";
  if (error) g_error_free(error);
  return message;
}

// Holds what a snapshot still needs once the function that asked for it has returned.
struct FileJob {
  std::string path;
  DriverWebview::Done<Json> done;
};

}  // namespace

Result<bool> DriverWebview::createImpl(const WindowSettings& settings) {
  Result<bool> created = GtkWebkitWebview::createImpl(settings);
  // A result can be ok and still hold false, so both are checked before the web view is used.
  if (created.ok() && created.value())
    g_signal_connect(webView(), "load-changed", G_CALLBACK(onLoadChanged), this);
  return created;
}

void DriverWebview::onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self) {
  // The signal also fires when a load starts, is redirected or is committed. The finished event
  // comes after a failed load too, so loadForeign is answered in that case as well.
  if (event != WEBKIT_LOAD_FINISHED) return;
  auto* driver = static_cast<DriverWebview*>(self);
  const char* uri = webkit_web_view_get_uri(view);
  driver->emit_(Json{{"event", "loaded"}, {"uri", uri ? uri : ""}});
  // Ends the exception made by loadForeign; later navigations are judged by the base class again.
  driver->foreignLoad_ = false;
  // The member is emptied before the call, so a callback that starts another load does not have
  // its new callback wiped.
  if (auto done = std::exchange(driver->loaded_, nullptr)) done(Json(nullptr));
}

void DriverWebview::eval(const std::string& body, Done<Json> done) {
  if (!webView()) return done(Error{"the window is closed"});
  // WebKit treats the text as the body of an async function: it needs a return to yield a value,
  // and a returned promise is awaited. The length of -1 means the text ends at its null character.
  webkit_web_view_call_async_javascript_function(
      webView(), body.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
      [](GObject* view, GAsyncResult* result, gpointer data) {
        auto done = take<Done<Json>>(data);
        GError* error = nullptr;
        JSCValue* value = webkit_web_view_call_async_javascript_function_finish(
            WEBKIT_WEB_VIEW(view), result, &error);
        if (!value) return (*done)(Error{takeMessage(error)});
        // A body without a return yields undefined, which is answered as null.
        gchar* text = jsc_value_is_undefined(value) ? nullptr : jsc_value_to_json(value, 0);
        const std::optional<Json> json = text ? parseJson(text) : Json(nullptr);
        g_free(text);
        g_object_unref(value);
        (*done)(json ? Result<Json>(*json) : Error{"the value has no JSON form"});
      },
      new Done<Json>(std::move(done)));
}

void DriverWebview::screenshot(const std::string& path, Done<Json> done) {
  if (!webView()) return done(Error{"the window is closed"});
  webkit_web_view_get_snapshot(
      webView(), WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE, nullptr,
      [](GObject* view, GAsyncResult* result, gpointer data) {
        auto state = take<FileJob>(data);
        GError* error = nullptr;
        cairo_surface_t* surface =
            webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(view), result, &error);
        if (!surface) return state->done(Error{takeMessage(error)});
        // The status is only kept here, so that the surface is destroyed on failure as well as on
        // success.
        const cairo_status_t written = cairo_surface_write_to_png(surface, state->path.c_str());
        // Read before the surface is destroyed, because the size comes from it.
        const Json size{{"width", cairo_image_surface_get_width(surface)},
                        {"height", cairo_image_surface_get_height(surface)}};
        cairo_surface_destroy(surface);
        if (written != CAIRO_STATUS_SUCCESS) return state->done(Error{"cannot write the PNG"});
        state->done(size);
      },
      new FileJob{path, std::move(done)});
}

// "Print to File" is GTK's own PDF printer, as a user would pick it.
void DriverWebview::print(const std::string& path, const std::string& trigger,
                          const std::string& paper, Done<Json> done) {
  if (!webView()) return done(Error{"the window is closed"});
  GtkPrintSettings* settings = gtk_print_settings_new();
  // An empty name leaves the paper size unset.
  if (!paper.empty()) {
    GtkPaperSize* size = gtk_paper_size_new(paper.c_str());
    gtk_print_settings_set_paper_size(settings, size);
    gtk_paper_size_free(size);
  }
  gtk_print_settings_set_printer(settings, "Print to File");
  gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
  if (!path.empty()) {
    gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_URI, uri);
    g_free(uri);
  }
  // The settings and the callback must be in place before the script runs, since the script is
  // what starts the print.
  printDialog().offer(settings);
  g_object_unref(settings);
  printed_ = std::move(done);
  eval(trigger, [this](Result<Json> result) {
    // A script that succeeds has only asked for the print, so the answer is left to printed(). If
    // it fails, the error is answered here, unless printed() has already taken the callback.
    if (result.ok() || !printed_) return;
    std::exchange(printed_, nullptr)(Error{result.error()});
  });
}

// What the user is told, also as an event, for the tests to read.
void DriverWebview::tellImpl(const HostMessage& message) {
  emit_(Json{{"event", "told"}, {"primary", message.primary}, {"secondary", message.secondary}});
  GtkWebkitWebview::tellImpl(message);
}

void DriverWebview::printed(std::optional<std::string> error) {
  // Prints that no print command is waiting for are ignored.
  if (!printed_) return;
  auto done = std::exchange(printed_, nullptr);
  if (error) return done(Error{*error});
  done(Json(nullptr));
}

void DriverWebview::answerSaveDialog(std::optional<std::string> path, bool replace) {
  saveAnswers_.push_back({std::move(path), replace});
}

void DriverWebview::chooseSaveFile(const SaveDialogOptions& options, SaveDialogDone done) {
  if (saveAnswers_.empty()) return GtkWebkitWebview::chooseSaveFile(options, std::move(done));
  SaveAnswer answer = std::move(saveAnswers_.front());
  saveAnswers_.pop_front();
  // Set before done is called, because the overwrite question that may follow has no other way to
  // learn the answer.
  replace_ = answer.replace;
  Json filters = Json::array();
  for (const FileFilter& filter : options.filters) {
    filters.push_back({{"name", filter.name}, {"extensions", filter.extensions}});
  }
  emit_(Json{{"event", "saveDialog"}, {"defaultPath", options.defaultPath}, {"filters", filters}});
  done(std::move(answer.path));
}

void DriverWebview::answerOpenDialog(std::optional<std::string> path) {
  openAnswers_.push_back(std::move(path));
}

void DriverWebview::chooseOpenFile(GtkFileFilter* filter, SaveDialogDone done) {
  // The filter matters only to the real dialog; a queued path is passed on without being checked
  // against it.
  if (openAnswers_.empty()) return GtkWebkitWebview::chooseOpenFile(filter, std::move(done));
  std::optional<std::string> path = std::move(openAnswers_.front());
  openAnswers_.pop_front();
  emit_(Json{{"event", "openDialog"}});
  done(std::move(path));
}

void DriverWebview::confirmOverwrite(const std::string& path, std::function<void(bool)> done) {
  emit_(Json{{"event", "overwriteQuestion"}, {"path", path}});
  done(replace_);
}

void DriverWebview::loadForeign(const std::string& html, const std::string& baseUri,
                                Done<Json> done) {
  if (!webView()) return done(Error{"the window is closed"});
  // Set before the load starts, because allowsNavigation is asked about it and would otherwise
  // leave the decision to the base class. The command is answered by onLoadChanged.
  foreignLoad_ = true;
  loaded_ = std::move(done);
  webkit_web_view_load_html(webView(), html.c_str(), baseUri.c_str());
}

bool DriverWebview::allowsNavigation(std::string_view uri) const {
  return foreignLoad_ || GtkWebkitWebview::allowsNavigation(uri);
}

void DriverWebview::close() {
  // As the window manager's close button does: delete-event, then destroy.
  if (window()) gtk_window_close(window());
}

}  // namespace vuo::driver
