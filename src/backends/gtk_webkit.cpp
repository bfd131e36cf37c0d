#include "src/backends/gtk_webkit.hpp"

#include <memory>
#include <string_view>

#include "src/bridge_scripts.hpp"
#include "src/document_server.hpp"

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

void setIcon(GtkWindow* window, std::string_view path) {
  const DocumentResponse icon = serveDocument(path);
  if (icon.status != 200) return;
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
  const bool written = gdk_pixbuf_loader_write(
      loader, reinterpret_cast<const guchar*>(icon.body.data()), icon.body.size(), nullptr);
  if (gdk_pixbuf_loader_close(loader, nullptr) && written) {
    gtk_window_set_icon(window, gdk_pixbuf_loader_get_pixbuf(loader));
  }
  g_object_unref(loader);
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

void onQuestionResponse(GtkDialog* dialog, int response, gpointer data) {
  std::unique_ptr<std::function<void(bool)>> done(static_cast<std::function<void(bool)>*>(data));
  gtk_widget_destroy(GTK_WIDGET(dialog));
  (*done)(response == GTK_RESPONSE_ACCEPT);
}

}  // namespace

GtkPageSetup* newReportPageSetup() {
  GtkPageSetup* setup = gtk_page_setup_new();
  gtk_page_setup_set_orientation(setup, GTK_PAGE_ORIENTATION_LANDSCAPE);
  gtk_page_setup_set_top_margin(setup, 6, GTK_UNIT_MM);
  gtk_page_setup_set_bottom_margin(setup, 6, GTK_UNIT_MM);
  gtk_page_setup_set_left_margin(setup, 4, GTK_UNIT_MM);
  gtk_page_setup_set_right_margin(setup, 4, GTK_UNIT_MM);
  return setup;
}

GtkWebkitWebview::~GtkWebkitWebview() {
  if (window_) gtk_widget_destroy(GTK_WIDGET(window_));
}

Status GtkWebkitWebview::createImpl(const WindowSettings& settings) {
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
  view_ = newWebView();
  window_ = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
  gtk_window_set_title(window_, std::string(settings.title).c_str());
  gtk_window_set_default_size(window_, settings.width, settings.height);
  setIcon(window_, settings.iconPath);
  gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
  g_signal_connect(window_, "destroy", G_CALLBACK(onDestroy), this);
  gtk_widget_show_all(GTK_WIDGET(window_));
  // Dropped files are the host's: without a drop target on the view the
  // document never sees the drop and is never replaced by the file.
  gtk_drag_dest_unset(GTK_WIDGET(view_));
  gtk_widget_grab_focus(GTK_WIDGET(view_));
  return Done{};
}

WebKitWebView* GtkWebkitWebview::newWebView() {
  WebKitWebContext* context = newWebContext();
  WebKitUserContentManager* manager = newBridgeContentManager();
  g_signal_connect(manager,
                   (std::string("script-message-with-reply-received::") + kBridgeHandler).c_str(),
                   G_CALLBACK(onBridgeMessage), this);
  WebKitSettings* settings =
      webkit_settings_new_with_settings("enable-developer-extras", FALSE, nullptr);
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
  return view;
}

void GtkWebkitWebview::navigateImpl(std::string_view url) {
  if (view_) webkit_web_view_load_uri(view_, std::string(url).c_str());
}

Status GtkWebkitWebview::printImpl() {
  if (!view_) return Error{"the main window is closing"};
  // Run from the loop, after the bridge's answer has left: the document hears
  // null at once, and the dialog follows. window.print() raises onPrint, as
  // the document's own call does; the bridge's world has the untouched one.
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer view) {
        webkit_web_view_evaluate_javascript(WEBKIT_WEB_VIEW(view), "window.print()", -1,
                                            kBridgeWorld, nullptr, nullptr, nullptr, nullptr);
        return G_SOURCE_REMOVE;
      },
      g_object_ref(view_), g_object_unref);
  return Done{};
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

bool GtkWebkitWebview::presentPrint(WebKitPrintOperation*) {
  return false;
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

gboolean GtkWebkitWebview::onPrint(WebKitWebView*, WebKitPrintOperation* operation, gpointer self) {
  GtkPageSetup* setup = newReportPageSetup();
  webkit_print_operation_set_page_setup(operation, setup);
  g_object_unref(setup);
  return static_cast<GtkWebkitWebview*>(self)->presentPrint(operation);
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
  static_cast<GtkWebkitWebview*>(self)->failure_ =
      reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT ? "the web view ran out of memory"
                                                         : "the web view's process crashed";
  if (gtk_main_level() > 0) gtk_main_quit();
}

void GtkWebkitWebview::onDestroy(GtkWidget*, gpointer self) {
  auto* host = static_cast<GtkWebkitWebview*>(self);
  host->view_ = nullptr;
  host->window_ = nullptr;
  if (gtk_main_level() > 0) gtk_main_quit();
}

}  // namespace vuo
