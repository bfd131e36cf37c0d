// Calls the host makes into the document (window.vuoDocument, see
// ui/src/adapters/documentHooks.ts) and waits for, a bounded time: a hook
// that never answers cannot keep the window open.
#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <string>

#include "engine/json_text.hpp"

namespace vuo {

// A print waits this long at most for the document, and a close shows the
// window this long at most while it waits.
inline constexpr unsigned kDocumentAnswerMs = 3000;
// A close waits this long at most for the document's last write to be on disk.
inline constexpr unsigned kCloseAnswerMs = 10000;

// The hook's answer: what it returned, or null (none, no hook, no answer in time).
using HookAnswered = std::function<void(const Json& answer)>;

// Calls the hook `name` of the document shown in `view` with `argument`
// (JSON text) and waits for it, at most `timeoutMs`; `done` follows either
// way, once.
void callDocumentHook(WebKitWebView* view, const char* name, const std::string& argument,
                      unsigned timeoutMs, HookAnswered done);

}  // namespace vuo
