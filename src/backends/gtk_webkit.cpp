#include "src/backends/gtk_webkit.hpp"

#include <glib-unix.h>

#include <array>
#include <csignal>
#include <string_view>
#include <utility>

#include "src/backends/gtk_bridge.hpp"
#include "src/backends/gtk_document_hooks.hpp"
#include "src/backends/gtk_messages.hpp"
#include "src/backends/gtk_profile.hpp"
#include "src/backends/gtk_scheme.hpp"
#include "src/backends/view_zoom.hpp"
#include "src/bridge_scripts.hpp"
#include "src/document_server.hpp"
#include "src/host_messages.hpp"
#include "src/inspector_variables.hpp"

namespace vuo {
namespace {

constexpr std::string_view kOwnBlobPrefix = "blob:vuo://localhost/";
// The sizes of the window's icon: GDK publishes none at all once one is 512 or more.
constexpr std::array<int, 7> kIconSizes{16, 24, 32, 48, 64, 128, 256};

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

}  // namespace

GtkWebkitWebview::~GtkWebkitWebview() {
  if (window_) gtk_widget_destroy(GTK_WIDGET(window_));
  if (startScript_) webkit_user_script_unref(startScript_);
}

Result<bool> GtkWebkitWebview::createImpl(const WindowSettings& settings) {
  // Before WebKit reads them.
  for (const std::string& name : removeInspectorVariables()) {
    g_printerr("vuo: %s\n", inspectorVariableIgnored(name).c_str());
  }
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
  if (!instance_.start([this] {
        if (window_ && !closing_) gtk_window_present(window_);
      })) {
    return false;
  }
  view_ = newWebView();
  window_ = GTK_WINDOW(gtk_application_window_new(instance_.application()));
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

WebKitWebView* GtkWebkitWebview::newWebView() {
  WebKitWebContext* context = newDocumentContext();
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
  g_signal_connect(view, "run-file-chooser", G_CALLBACK(onRunFileChooser), this);
  g_signal_connect(view, "web-process-terminated", G_CALLBACK(onProcessTerminated), this);
  g_signal_connect(view, "load-changed", G_CALLBACK(onLoadChanged), this);
  takeZoomKeys(view);
  return view;
}

void GtkWebkitWebview::navigateImpl(std::string_view url) {
  if (view_) webkit_web_view_load_uri(view_, std::string(url).c_str());
}

void GtkWebkitWebview::setStartScriptImpl(std::string source) {
  if (!view_) return;
  WebKitUserContentManager* manager = webkit_web_view_get_user_content_manager(view_);
  if (startScript_) {
    webkit_user_content_manager_remove_script(manager, startScript_);
    webkit_user_script_unref(startScript_);
  }
  startScript_ = newTopFrameScript(source, nullptr);
  webkit_user_content_manager_add_script(manager, startScript_);
}

void GtkWebkitWebview::dispatchImpl(std::function<void()> task) {
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer data) {
        (*static_cast<std::function<void()>*>(data))();
        return G_SOURCE_REMOVE;
      },
      new std::function<void()>(std::move(task)),
      [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

void GtkWebkitWebview::tellImpl(const HostMessage& message) {
  showMessage(window_, message, GTK_MESSAGE_WARNING);
}

std::filesystem::path GtkWebkitWebview::dataFolderImpl() const {
  return profileData();
}

void GtkWebkitWebview::askDocument(const char* name, const std::string& argument,
                                   unsigned timeoutMs, HookAnswered done) {
  if (!showsOwnDocument()) return done(nullptr);
  callDocumentHook(view_, name, argument, timeoutMs, std::move(done));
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

void GtkWebkitWebview::onLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
  auto* host = static_cast<GtkWebkitWebview*>(self);
  if (event != WEBKIT_LOAD_FINISHED || !host->restarting_) return;
  host->restarting_ = false;
  if (std::exchange(host->closeWhenBack_, false)) host->requestClose();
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
    restarting_ = true;
    webkit_web_view_load_uri(view_, std::string(kEntryUrl).c_str());
    return showMessage(window_, viewRestartedMessage(), GTK_MESSAGE_WARNING);
  }
  failure_ = cause;
  closing_ = true;
  showMessage(window_, viewGivesUpMessage(cause), GTK_MESSAGE_ERROR, [this] {
    if (window_) gtk_widget_destroy(GTK_WIDGET(window_));
  });
}

}  // namespace vuo
