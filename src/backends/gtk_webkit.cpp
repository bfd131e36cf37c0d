#include "src/backends/gtk_webkit.hpp"

#include <gdk/gdkkeysyms.h>

#include <glib-unix.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <csignal>
#include <memory>
#include <string_view>

#include "src/backends/view_zoom.hpp"
#include "src/backends/webkit_processes.hpp"
#include "src/bridge_scripts.hpp"
#include "src/document_server.hpp"
#include "src/host_messages.hpp"
#include "src/private_profile.hpp"

namespace vuo {
namespace {

constexpr std::string_view kOwnBlobPrefix = "blob:vuo://localhost/";

std::string inFolder(const char* base, std::string_view folder) {
  gchar* path = g_build_filename(base, std::string(folder).c_str(), nullptr);
  std::string result(path);
  g_free(path);
  return result;
}

void answerSchemeRequest(WebKitURISchemeRequest* request, gpointer) {
  const std::string_view uri = webkit_uri_scheme_request_get_uri(request);
  // Only the one host name is the document origin; other vuo:// hosts get nothing.
  DocumentResponse answer = serveDocument(
      uri.starts_with(kOriginPrefix) ? webkit_uri_scheme_request_get_path(request) : "");
  auto* body = new std::string(std::move(answer.body));
  GBytes* bytes = g_bytes_new_with_free_func(
      body->data(), body->size(), [](gpointer p) { delete static_cast<std::string*>(p); }, body);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* response =
      webkit_uri_scheme_response_new(stream, g_bytes_get_size(bytes));
  webkit_uri_scheme_response_set_status(response, answer.status, answer.reason.c_str());
  const std::string mediaType = answer.contentType.substr(0, answer.contentType.find(';'));
  webkit_uri_scheme_response_set_content_type(response, mediaType.c_str());
  // fetch() sees the headers of a custom scheme only when they are set this way.
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", answer.contentType.c_str());
  webkit_uri_scheme_response_set_http_headers(response, headers);
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

// A print waits this long at most for the document, and a close shows the
// window this long at most while it waits.
constexpr unsigned kDocumentAnswerMs = 3000;
// A close waits this long at most for the document's last write.
constexpr unsigned kCloseAnswerMs = 10000;
// After the window has gone, how long the program waits at most for WebKit's
// network process to commit local storage and end.
constexpr gint64 kStorageEndMs = 3000;
// The sizes of the window's icon: GDK publishes none at all once one is 512 or more.
constexpr std::array<int, 7> kIconSizes{16, 24, 32, 48, 64, 128, 256};

std::string profileData() {
  return inFolder(g_get_user_data_dir(), kProfileRoot);
}

std::string profileCache() {
  return inFolder(g_get_user_cache_dir(), kProfileRoot);
}

// A persistent profile of the current user, so local storage (the plans)
// survives restarts.
WebKitWebContext* newWebContext() {
  const std::string data = inFolder(g_get_user_data_dir(), kProfileFolder);
  const std::string cache = inFolder(g_get_user_cache_dir(), kProfileFolder);
  WebKitWebsiteDataManager* manager = webkit_website_data_manager_new(
      "base-data-directory", data.c_str(), "base-cache-directory", cache.c_str(), nullptr);
  WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(manager);
  g_object_unref(manager);
  webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  // Not registered as "local": that would break fetch() of the document's own files.
  webkit_web_context_register_uri_scheme(context, std::string(kOriginScheme).c_str(),
                                         answerSchemeRequest, nullptr, nullptr);
  return context;
}

void addTopFrameScript(WebKitUserContentManager* manager, std::string_view source,
                       const char* world) {
  const std::string origin = std::string(kOriginPrefix) + "*";
  const char* const allowed[] = {origin.c_str(), nullptr};
  const std::string text(source);
  const auto frames = WEBKIT_USER_CONTENT_INJECT_TOP_FRAME;
  const auto time = WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START;
  WebKitUserScript* script =
      world ? webkit_user_script_new_for_world(text.c_str(), frames, time, world, allowed, nullptr)
            : webkit_user_script_new(text.c_str(), frames, time, allowed, nullptr);
  webkit_user_content_manager_add_script(manager, script);
  webkit_user_script_unref(script);
}

WebKitUserContentManager* newBridgeContentManager() {
  WebKitUserContentManager* manager = webkit_user_content_manager_new();
  addTopFrameScript(manager, kBridgeApiScript, nullptr);
  addTopFrameScript(manager, kBridgeRelayScript, kBridgeWorld);
  webkit_user_content_manager_register_script_message_handler_with_reply(manager, kBridgeHandler,
                                                                         kBridgeWorld);
  return manager;
}

// The reply may come later (the save dialog): keep the message's context
// and reply object alive until then.
Webview::Reply replyTo(JSCValue* message, WebKitScriptMessageReply* reply) {
  std::shared_ptr<JSCContext> context(JSC_CONTEXT(g_object_ref(jsc_value_get_context(message))),
                                      g_object_unref);
  std::shared_ptr<WebKitScriptMessageReply> handle(webkit_script_message_reply_ref(reply),
                                                   webkit_script_message_reply_unref);
  return [context, handle](std::string text) {
    JSCValue* value = jsc_value_new_string(context.get(), text.c_str());
    webkit_script_message_reply_return_value(handle.get(), value);
    g_object_unref(value);
  };
}

void openInBrowser(GtkWindow* window, const char* uri) {
  const char* scheme = uri ? g_uri_peek_scheme(uri) : nullptr;
  const std::string_view name = scheme ? scheme : "";
  if (name != "http" && name != "https") return;
  GError* error = nullptr;
  if (!gtk_show_uri_on_window(window, uri, GDK_CURRENT_TIME, &error)) {
    g_printerr("vuo: cannot open %s: %s\n", uri, error->message);
    g_error_free(error);
  }
}

// Every window of the program, dialogs included, shows the logo.
void setIcons(std::string_view path) {
  const DocumentResponse icon = serveDocument(path);
  if (icon.status != 200) return;
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
  const bool written = gdk_pixbuf_loader_write(
      loader, reinterpret_cast<const guchar*>(icon.body.data()), icon.body.size(), nullptr);
  if (gdk_pixbuf_loader_close(loader, nullptr) && written) {
    GdkPixbuf* logo = gdk_pixbuf_loader_get_pixbuf(loader);
    GList* icons = nullptr;
    for (int size : kIconSizes) {
      icons = g_list_append(icons, gdk_pixbuf_scale_simple(logo, size, size, GDK_INTERP_HYPER));
    }
    gtk_window_set_default_icon_list(icons);
    g_list_free_full(icons, g_object_unref);
  }
  g_object_unref(loader);
}

// A message with one OK button over `parent` (may be null); `closed` follows
// its dismissal. It does not block: the window behind it goes on.
void showMessage(GtkWindow* parent, const HostMessage& message, GtkMessageType type,
                 std::function<void()> closed = nullptr) {
  GtkWidget* dialog = gtk_message_dialog_new(
      parent, GtkDialogFlags(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT), type,
      GTK_BUTTONS_OK, "%s", message.primary.c_str());
  gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s",
                                           message.secondary.c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), std::string(kProductName).c_str());
  g_signal_connect(
      dialog, "response", G_CALLBACK(+[](GtkDialog* dialog, int, gpointer data) {
        std::unique_ptr<std::function<void()>> closed(static_cast<std::function<void()>*>(data));
        gtk_widget_destroy(GTK_WIDGET(dialog));
        if (*closed) (*closed)();
      }),
      new std::function<void()>(std::move(closed)));
  gtk_window_present(GTK_WINDOW(dialog));
}

// "*.[vV][uU][oO]": GTK 3 file filter patterns are case-sensitive.
std::string anyCasePattern(const std::string& extension) {
  std::string pattern = "*.";
  for (char c : extension) {
    if (g_ascii_isalpha(c)) {
      pattern += {'[', g_ascii_tolower(c), g_ascii_toupper(c), ']'};
    } else {
      pattern += c;
    }
  }
  return pattern;
}

void addFilters(GtkFileChooser* chooser, const std::vector<FileFilter>& filters) {
  for (const FileFilter& filter : filters) {
    GtkFileFilter* gtkFilter = gtk_file_filter_new();
    gtk_file_filter_set_name(gtkFilter, filter.name.c_str());
    for (const std::string& extension : filter.extensions) {
      gtk_file_filter_add_pattern(gtkFilter, anyCasePattern(extension).c_str());
    }
    gtk_file_chooser_add_filter(chooser, gtkFilter);
  }
}

void suggestPath(GtkFileChooser* chooser, const std::string& path) {
  if (path.empty()) return;
  gchar* name = g_path_get_basename(path.c_str());
  if (g_path_is_absolute(path.c_str())) {
    gchar* folder = g_path_get_dirname(path.c_str());
    gtk_file_chooser_set_current_folder(chooser, folder);
    g_free(folder);
  }
  gtk_file_chooser_set_current_name(chooser, name);
  g_free(name);
}

void onChooserResponse(GtkNativeDialog* dialog, int response, gpointer data) {
  std::unique_ptr<Webview::SaveDialogDone> done(static_cast<Webview::SaveDialogDone*>(data));
  std::optional<std::string> path;
  if (response == GTK_RESPONSE_ACCEPT) {
    if (gchar* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog))) {
      path = name;
      g_free(name);
    }
  }
  g_object_unref(dialog);
  (*done)(std::move(path));
}

// The printed page as the web view lays it out, in CSS pixels: as wide as
// its printable width in points times a factor measured on WebKitGTK 2.50
// (content wider than that is shrunk, and the pages then no longer end where
// the document's page-sized parts do), and cut into pages of the same shape.
std::string printedPageJson(GtkPageSetup* page) {
  constexpr double kLayoutPerPoint = 1.2249;
  const double width =
      std::floor(gtk_page_setup_get_page_width(page, GTK_UNIT_POINTS) * kLayoutPerPoint);
  const double height = std::floor(width * gtk_page_setup_get_page_height(page, GTK_UNIT_POINTS) /
                                   gtk_page_setup_get_page_width(page, GTK_UNIT_POINTS));
  return "{\"width\":" + std::to_string(width) + ",\"height\":" + std::to_string(height) + "}";
}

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

void onQuestionResponse(GtkDialog* dialog, int response, gpointer data) {
  std::unique_ptr<std::function<void(bool)>> done(static_cast<std::function<void(bool)>*>(data));
  gtk_widget_destroy(GTK_WIDGET(dialog));
  (*done)(response == GTK_RESPONSE_ACCEPT);
}

}  // namespace

GtkWebkitWebview::~GtkWebkitWebview() {
  if (window_) gtk_widget_destroy(GTK_WIDGET(window_));
  if (app_) g_object_unref(app_);
}

Result<bool> GtkWebkitWebview::createImpl(const WindowSettings& settings) {
  // The identifier is the X11 WM_CLASS and the Wayland app id, which tie the
  // window to the desktop entry com.zelkoworks.vuo.desktop.
  g_set_prgname(std::string(kAppId).c_str());
  g_set_application_name(std::string(kProductName).c_str());
  if (!gtk_init_check(nullptr, nullptr)) {
    const char* display = g_getenv("DISPLAY");
    return Error{std::string("the window system did not start: cannot open display \"") +
                 (display ? display : "") + "\""};
  }
  // After gtk_init, which would set it to "Com.zelkoworks.vuo".
  gdk_set_program_class(std::string(kAppId).c_str());
  setIcons(settings.iconPath);
  if (!startsAlone()) return false;
  view_ = newWebView();
  window_ = GTK_WINDOW(gtk_application_window_new(app_));
  gtk_window_set_title(window_, std::string(settings.title).c_str());
  gtk_window_set_default_size(window_, settings.width, settings.height);
  gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
  g_signal_connect(window_, "delete-event", G_CALLBACK(onDeleteEvent), this);
  g_signal_connect(window_, "destroy", G_CALLBACK(onDestroy), this);
  // The session's end and a plain kill close the window as the user would.
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) g_unix_signal_add(signal, onQuitSignal, this);
  gtk_widget_show_all(GTK_WIDGET(window_));
  // Dropped files are the host's: without a drop target on the view the
  // document never sees the drop and is never replaced by the file.
  gtk_drag_dest_unset(GTK_WIDGET(view_));
  gtk_widget_grab_focus(GTK_WIDGET(view_));
  return true;
}

// One program per user and profile. On a session bus the application id
// finds a running copy, which is raised; without one (or when a copy of
// another session runs) the lock in the profile folder is the guard.
bool GtkWebkitWebview::startsAlone() {
  app_ = gtk_application_new(std::string(kAppId).c_str(), G_APPLICATION_DEFAULT_FLAGS);
  g_signal_connect(app_, "activate", G_CALLBACK(onActivate), this);
  GError* error = nullptr;
  if (!g_application_register(G_APPLICATION(app_), nullptr, &error)) {
    g_printerr("vuo: no single-instance check through the session bus: %s\n", error->message);
    g_error_free(error);
  }
  if (g_application_get_is_remote(G_APPLICATION(app_))) {
    g_application_activate(G_APPLICATION(app_));
    if (GDBusConnection* bus = g_application_get_dbus_connection(G_APPLICATION(app_))) {
      g_dbus_connection_flush_sync(bus, nullptr, nullptr);
    }
    return false;
  }
  createPrivately();
  const Status privateProfile = makePrivate({profileData(), profileCache()});
  if (!privateProfile.ok()) g_printerr("vuo: %s\n", privateProfile.error().c_str());
  lock_ = std::make_unique<InstanceLock>(inFolder(profileData().c_str(), kInstanceLockFile));
  if (!lock_->failure().empty())
    g_printerr("vuo: cannot lock the profile: %s\n", lock_->failure().c_str());
  if (lock_->held() || !lock_->failure().empty()) return true;
  bool closed = false;
  showMessage(nullptr, alreadyRunningMessage(), GTK_MESSAGE_INFO, [&closed] { closed = true; });
  while (!closed) gtk_main_iteration();
  return false;
}

WebKitWebView* GtkWebkitWebview::newWebView() {
  WebKitWebContext* context = newWebContext();
  WebKitUserContentManager* manager = newBridgeContentManager();
  g_signal_connect(manager,
                   (std::string("script-message-with-reply-received::") + kBridgeHandler).c_str(),
                   G_CALLBACK(onBridgeMessage), this);
  // VUO_WRITE_CONSOLE=1 writes the document's console messages to the
  // program's output, where the start-up benchmark reads the document's timings.
  const bool writeConsole = g_strcmp0(g_getenv("VUO_WRITE_CONSOLE"), "1") == 0;
  // The document is text, tables and one drawing: painted by the processor it
  // is on screen as soon as a bare page, where the composited path waits for a
  // GL context (Mesa's software one on machines without a graphics driver) and
  // leaves the window blank while the page works; with GTK 3 it has also left
  // views blank for good on some drivers.
  WebKitSettings* settings = webkit_settings_new_with_settings(
      "enable-developer-extras", FALSE, "enable-write-console-messages-to-stdout", writeConsole,
      "hardware-acceleration-policy", WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER, nullptr);
  auto* view =
      WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
                                   "user-content-manager", manager, "settings", settings, nullptr));
  g_object_unref(settings);
  g_object_unref(manager);
  g_object_unref(context);
  g_signal_connect(view, "decide-policy", G_CALLBACK(onDecidePolicy), this);
  g_signal_connect(view, "create", G_CALLBACK(onCreate), this);
  g_signal_connect(view, "print", G_CALLBACK(onPrint), this);
  g_signal_connect(view, "web-process-terminated", G_CALLBACK(onProcessTerminated), this);
  takeZoomKeys(view);
  return view;
}

void GtkWebkitWebview::navigateImpl(std::string_view url) {
  if (view_) webkit_web_view_load_uri(view_, std::string(url).c_str());
}

Status GtkWebkitWebview::printImpl(PrintOrientation orientation) {
  if (!view_) return Error{"the main window is closing"};
  showPrintDialogSoon(orientation);
  return Done{};
}

// From the loop, after the bridge's answer has left (the document hears null
// at once) or after window.print() has returned; then the dialog follows.
void GtkWebkitWebview::showPrintDialogSoon(PrintOrientation orientation) {
  struct Request {
    GtkWebkitWebview* self;
    PrintOrientation orientation;
  };
  g_idle_add(
      [](gpointer data) {
        std::unique_ptr<Request> request(static_cast<Request*>(data));
        request->self->showPrintDialog(request->orientation);
        return G_SOURCE_REMOVE;
      },
      new Request{this, orientation});
}

// A dialog closed without printing ends the print for the document as well:
// it may have laid itself out for this print when it asked.
void GtkWebkitWebview::showPrintDialog(PrintOrientation orientation) {
  if (!window_ || closing_ || printing_) return;
  printDialog_.show(
      window_, orientation,
      [this](GtkPrintSettings* settings, GtkPageSetup* page) { printReport(settings, page); },
      [this] { askDocument("afterPrint", "null", kDocumentAnswerMs, [] {}); });
}

// The document lays itself out for the chosen page first (WebKit repeats no
// table heading on its own, nor sizes a one-page sheet), then WebKit prints
// it without its dialog.
void GtkWebkitWebview::printReport(GtkPrintSettings* settings, GtkPageSetup* page) {
  if (!view_) return;
  printing_ = true;
  g_object_ref(settings);
  g_object_ref(page);
  askDocument("beforePrint", printedPageJson(page), kDocumentAnswerMs, [this, settings, page] {
    if (!view_ || closing_) {
      printing_ = false;
      printed("the window closed before printing");
    } else {
      WebKitPrintOperation* operation = webkit_print_operation_new(view_);
      webkit_print_operation_set_print_settings(operation, settings);
      webkit_print_operation_set_page_setup(operation, page);
      auto* error = new std::optional<std::string>;
      g_signal_connect(operation, "failed",
                       G_CALLBACK(+[](WebKitPrintOperation*, GError* failure, gpointer data) {
                         *static_cast<std::optional<std::string>*>(data) = failure->message;
                       }),
                       error);
      // "finished" follows "failed" too.
      g_signal_connect(
          operation, "finished", G_CALLBACK(+[](WebKitPrintOperation* operation, gpointer data) {
            auto* self =
                static_cast<GtkWebkitWebview*>(g_object_get_data(G_OBJECT(operation), "vuo-host"));
            std::unique_ptr<std::optional<std::string>> error(
                static_cast<std::optional<std::string>*>(data));
            g_object_unref(operation);
            self->askDocument("afterPrint", "null", kDocumentAnswerMs, [] {});
            self->printing_ = false;
            self->printed(std::move(*error));
          }),
          error);
      g_object_set_data(G_OBJECT(operation), "vuo-host", this);
      webkit_print_operation_print(operation);
    }
    g_object_unref(settings);
    g_object_unref(page);
  });
}

void GtkWebkitWebview::askDocument(const char* name, const std::string& argument,
                                   unsigned timeoutMs, std::function<void()> done) {
  if (!showsOwnDocument()) return done();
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
      view_, kDocumentHookScript, -1, g_variant_dict_end(&arguments), nullptr, nullptr, nullptr,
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

void GtkWebkitWebview::saveDialogImpl(const SaveDialogOptions& options, SaveDialogDone done) {
  // One dialog at a time; a second request while one is open counts as cancelled.
  if (saveDialogOpen_ || !window_) return done(std::nullopt);
  saveDialogOpen_ = true;
  askSavePath(options, [this, done = std::move(done)](std::optional<std::string> path) {
    saveDialogOpen_ = false;
    done(std::move(path));
  });
}

// GTK confirms overwriting only the name as typed; the extension the host
// appends may name another existing file, which gets the same question.
// Declining goes back to the dialog, as declining GTK's own question does.
void GtkWebkitWebview::askSavePath(SaveDialogOptions options, SaveDialogDone done) {
  SaveDialogOptions asked = options;
  chooseSaveFile(asked, [this, options = std::move(options),
                         done = std::move(done)](std::optional<std::string> chosen) mutable {
    if (!chosen) return done(std::nullopt);
    std::string path = withDefaultExtension(*chosen, defaultExtension(options));
    if (path == *chosen || !g_file_test(path.c_str(), G_FILE_TEST_EXISTS)) return done(path);
    confirmOverwrite(path, [this, path, options = std::move(options),
                            done = std::move(done)](bool replace) mutable {
      if (replace) return done(path);
      options.defaultPath = path;
      askSavePath(std::move(options), std::move(done));
    });
  });
}

void GtkWebkitWebview::chooseSaveFile(const SaveDialogOptions& options, SaveDialogDone done) {
  GtkFileChooserNative* dialog = gtk_file_chooser_native_new(
      "Save File", window_, GTK_FILE_CHOOSER_ACTION_SAVE, "_Save", "_Cancel");
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
  addFilters(chooser, options.filters);
  suggestPath(chooser, options.defaultPath);
  g_signal_connect(dialog, "response", G_CALLBACK(onChooserResponse),
                   new SaveDialogDone(std::move(done)));
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

void GtkWebkitWebview::confirmOverwrite(const std::string& path, std::function<void(bool)> done) {
  gchar* name = g_filename_display_basename(path.c_str());
  gchar* folder = g_path_get_dirname(path.c_str());
  gchar* folderName = g_filename_display_basename(folder);
  GtkWidget* question = gtk_message_dialog_new(
      window_, GtkDialogFlags(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
      GTK_MESSAGE_QUESTION, GTK_BUTTONS_NONE,
      "A file named \u201c%s\u201d already exists.  Do you want to replace it?", name);
  gtk_message_dialog_format_secondary_text(
      GTK_MESSAGE_DIALOG(question),
      "The file already exists in \u201c%s\u201d.  Replacing it will overwrite its contents.",
      folderName);
  gtk_dialog_add_buttons(GTK_DIALOG(question), "_Cancel", GTK_RESPONSE_CANCEL, "_Replace",
                         GTK_RESPONSE_ACCEPT, nullptr);
  gtk_dialog_set_default_response(GTK_DIALOG(question), GTK_RESPONSE_CANCEL);
  g_signal_connect(question, "response", G_CALLBACK(onQuestionResponse),
                   new std::function<void(bool)>(std::move(done)));
  gtk_widget_show(question);
  g_free(folderName);
  g_free(folder);
  g_free(name);
}

bool GtkWebkitWebview::allowsNavigation(std::string_view uri) const {
  return uri.starts_with(kOriginPrefix);
}

bool GtkWebkitWebview::showsOwnDocument() const {
  const char* uri = view_ ? webkit_web_view_get_uri(view_) : nullptr;
  return uri && std::string_view(uri).starts_with(kOriginPrefix);
}

Status GtkWebkitWebview::runImpl() {
  if (window_) gtk_main();
  if (failure_) return Error{*failure_};
  return Done{};
}

gboolean GtkWebkitWebview::onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                          WebKitPolicyDecisionType type, gpointer self) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  auto* host = static_cast<GtkWebkitWebview*>(self);
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    openInBrowser(host->window_, uri);
    webkit_policy_decision_ignore(decision);
  } else if (uri && host->allowsNavigation(uri)) {
    webkit_policy_decision_use(decision);
  } else if (uri && std::string_view(uri).starts_with(kOwnBlobPrefix)) {
    // The document's own download of a text it made (its fallback when the
    // host cannot write a file) lands in the Downloads folder; a blob never
    // replaces the document.
    webkit_policy_decision_download(decision);
  } else {
    webkit_policy_decision_ignore(decision);
  }
  return TRUE;
}

// window.open() arrives only here, not as a new-window navigation.
GtkWidget* GtkWebkitWebview::onCreate(WebKitWebView*, WebKitNavigationAction* action,
                                      gpointer self) {
  openInBrowser(static_cast<GtkWebkitWebview*>(self)->window_,
                webkit_uri_request_get_uri(webkit_navigation_action_get_request(action)));
  return nullptr;
}

// window.print() in the document: the host's dialog, never WebKit's.
gboolean GtkWebkitWebview::onPrint(WebKitWebView*, WebKitPrintOperation*, gpointer self) {
  static_cast<GtkWebkitWebview*>(self)->showPrintDialogSoon(PrintOrientation::Landscape);
  return TRUE;
}

gboolean GtkWebkitWebview::onBridgeMessage(WebKitUserContentManager*, JSCValue* message,
                                           WebKitScriptMessageReply* reply, gpointer self) {
  auto* host = static_cast<GtkWebkitWebview*>(self);
  // The relay lives only in the origin's top frame; a message while another
  // document is shown is a leftover and reaches no host code.
  if (!jsc_value_is_string(message) || !host->showsOwnDocument()) {
    webkit_script_message_reply_return_error_message(reply, "the bridge is not available here");
    return TRUE;
  }
  gchar* text = jsc_value_to_string(message);
  const std::string request(text);
  g_free(text);
  host->handleRequest(request, replyTo(message, reply));
  return TRUE;
}

void GtkWebkitWebview::onProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason reason,
                                           gpointer self) {
  if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) return;
  static_cast<GtkWebkitWebview*>(self)->restartView(reason);
}

// The plans are in storage: the document is loaded again and picks them up.
// A view that keeps crashing ends the program, with the reason.
void GtkWebkitWebview::restartView(WebKitWebProcessTerminationReason reason) {
  const char* cause = reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT
                          ? "the web view ran out of memory"
                          : "the web view's process crashed";
  g_printerr("vuo: %s\n", cause);
  if (closing_) return;  // the close goes on without the document
  if (crashes_.allowsRestart(CrashBudget::Clock::now())) {
    webkit_web_view_load_uri(view_, std::string(kEntryUrl).c_str());
    return showMessage(window_, viewRestartedMessage(), GTK_MESSAGE_WARNING);
  }
  failure_ = cause;
  closing_ = true;
  showMessage(window_, viewGivesUpMessage(cause), GTK_MESSAGE_ERROR, [this] {
    if (window_) gtk_widget_destroy(GTK_WIDGET(window_));
  });
}

void GtkWebkitWebview::requestClose() {
  if (closing_ || !window_) return;
  closing_ = true;
  // The window stays while the document takes the keys typed before the
  // close (a hidden page takes them late, seconds late on a busy machine),
  // a few seconds at most; then it goes, and the program ends once the
  // document's last write is on disk, or once the document has been given
  // up on.
  sendCloseMarker();
  askDocument("beforeClose", "null", kCloseAnswerMs, [this] {
    if (window_) gtk_widget_destroy(GTK_WIDGET(window_));
  });
  g_timeout_add(
      kDocumentAnswerMs,
      [](gpointer self) -> gboolean {
        if (GtkWindow* window = static_cast<GtkWebkitWebview*>(self)->window_)
          gtk_widget_hide(GTK_WIDGET(window));
        return G_SOURCE_REMOVE;
      },
      this);
}

// The key F24, queued behind the keys the user typed: the document writes
// once it has seen it, so an Enter typed just before the close is part of
// the write (a call into the document would overtake the keys). WebKit names
// the key's event.code after the evdev keycode, the same on every keyboard
// map; many maps have no F24 and would leave it without a name.
void GtkWebkitWebview::sendCloseMarker() {
  constexpr guint16 kEvdevF24 = 194 + 8;  // KEY_F24, as X numbers it
  GdkWindow* target = gtk_widget_get_window(GTK_WIDGET(view_));
  if (!target) return;
  GdkEvent* key = gdk_event_new(GDK_KEY_PRESS);
  key->key.window = GDK_WINDOW(g_object_ref(target));
  key->key.send_event = TRUE;
  key->key.time = GDK_CURRENT_TIME;
  key->key.keyval = GDK_KEY_F24;
  key->key.hardware_keycode = kEvdevF24;
  GdkSeat* seat = gdk_display_get_default_seat(gdk_window_get_display(target));
  gdk_event_set_device(key, gdk_seat_get_keyboard(seat));
  gtk_widget_event(GTK_WIDGET(view_), key);
  gdk_event_free(key);
}

// WebKit's network process commits the last writes to local storage as it
// ends, which it does once the web view and its context are gone: until then
// the program neither ends nor lets a second copy open the same storage.
void GtkWebkitWebview::quitOnceStorageEnded() {
  struct Waiting {
    std::vector<pid_t> processes;
    gint64 deadline;
  };
  auto* waiting =
      new Waiting{webkitNetworkProcesses(), g_get_monotonic_time() + kStorageEndMs * 1000};
  g_timeout_add_full(
      G_PRIORITY_DEFAULT, 10,
      [](gpointer data) -> gboolean {
        auto& waiting = *static_cast<Waiting*>(data);
        std::erase_if(waiting.processes, processEnded);
        if (!waiting.processes.empty() && g_get_monotonic_time() < waiting.deadline)
          return G_SOURCE_CONTINUE;
        if (!waiting.processes.empty())
          g_printerr("vuo: WebKit's storage did not end in time; its last writes may be missing\n");
        if (gtk_main_level() > 0) gtk_main_quit();
        return G_SOURCE_REMOVE;
      },
      waiting, [](gpointer data) { delete static_cast<Waiting*>(data); });
}

gboolean GtkWebkitWebview::onDeleteEvent(GtkWidget*, GdkEvent*, gpointer self) {
  static_cast<GtkWebkitWebview*>(self)->requestClose();
  return TRUE;
}

// Keys typed before the signal may still wait in the window system's queue,
// which a signal does not follow: fetch them all, let GTK hand them to the
// web view (events come before idle work), then close behind them.
gboolean GtkWebkitWebview::onQuitSignal(gpointer self) {
  if (GdkDisplay* display = gdk_display_get_default()) gdk_display_sync(display);
  g_idle_add_full(
      G_PRIORITY_DEFAULT_IDLE,
      [](gpointer self) -> gboolean {
        static_cast<GtkWebkitWebview*>(self)->requestClose();
        return G_SOURCE_REMOVE;
      },
      self, nullptr);
  return G_SOURCE_CONTINUE;
}

// A second start of the program while this one runs.
void GtkWebkitWebview::onActivate(GApplication*, gpointer self) {
  auto* host = static_cast<GtkWebkitWebview*>(self);
  if (host->window_ && !host->closing_) gtk_window_present(host->window_);
}

void GtkWebkitWebview::onDestroy(GtkWidget*, gpointer self) {
  auto* host = static_cast<GtkWebkitWebview*>(self);
  host->view_ = nullptr;
  host->window_ = nullptr;
  host->quitOnceStorageEnded();
}

}  // namespace vuo
