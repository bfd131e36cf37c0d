// The source side of the XDND protocol (version 5), just enough to drop a
// list of files onto a window the way a file manager does.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <thread>

#include "tests/host/x11/x11_window.hpp"

namespace vuo {
namespace {

// Interned anew for each drop, since atom numbers belong to one X server. With False as the last
// argument a name the server has not seen yet is created, so the values can be compared and sent
// without a check for None.
struct XdndAtoms {
  explicit XdndAtoms(Display* d)
      : aware(XInternAtom(d, "XdndAware", False)),
        enter(XInternAtom(d, "XdndEnter", False)),
        position(XInternAtom(d, "XdndPosition", False)),
        status(XInternAtom(d, "XdndStatus", False)),
        leave(XInternAtom(d, "XdndLeave", False)),
        drop(XInternAtom(d, "XdndDrop", False)),
        finished(XInternAtom(d, "XdndFinished", False)),
        selection(XInternAtom(d, "XdndSelection", False)),
        copy(XInternAtom(d, "XdndActionCopy", False)),
        uriList(XInternAtom(d, "text/uri-list", False)) {}
  Atom aware, enter, position, status, leave, drop, finished, selection, copy, uriList;
};

// Fills the five longs of a 32-bit client message. With NoEventMask the server delivers it to the
// client that created `target`, whatever events that client selected.
void send(Display* display, Window target, Atom type, long l0, long l1, long l2, long l3, long l4) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = target;
  event.xclient.message_type = type;
  event.xclient.format = 32;
  event.xclient.data.l[0] = l0;
  event.xclient.data.l[1] = l1;
  event.xclient.data.l[2] = l2;
  event.xclient.data.l[3] = l3;
  event.xclient.data.l[4] = l4;
  XSendEvent(display, target, False, NoEventMask, &event);
  XFlush(display);
}

// Hands the dropped data to whoever asks for the selection.
void answerSelectionRequest(Display* display, const XSelectionRequestEvent& request,
                            const XdndAtoms& atoms, const std::string& uriList) {
  XEvent reply{};
  reply.xselection.type = SelectionNotify;
  reply.xselection.requestor = request.requestor;
  reply.xselection.selection = request.selection;
  reply.xselection.target = request.target;
  reply.xselection.time = request.time;
  // None tells the requestor that the conversion was refused. It stays so for each target but
  // text/uri-list.
  reply.xselection.property = None;
  if (request.target == atoms.uriList) {
    // The data has to be on the requestor's window before the notify goes out, because the
    // requestor reads the property as soon as it hears of it.
    XChangeProperty(display, request.requestor, request.property, atoms.uriList, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(uriList.data()),
                    static_cast<int>(uriList.size()));
    reply.xselection.property = request.property;
  }
  XSendEvent(display, request.requestor, False, NoEventMask, &reply);
  XFlush(display);
}

}  // namespace

X11Display::Drop X11Display::dropUriList(unsigned long window, int x, int y,
                                         const std::string& uriList) {
  if (!display_) return Drop::NoAnswer;
  const XdndAtoms atoms(display_);
  const Window source =
      XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
  // Xlib takes format 32 data as an array of long, also where long has 64 bits, so a 32-bit
  // variable would be too short here.
  const long version = 5;
  XChangeProperty(display_, source, atoms.aware, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&version), 1);
  // Owned before the first message, so that a target that asks for the data early already finds an
  // owner.
  XSetSelectionOwner(display_, atoms.selection, source, CurrentTime);
  const long from = static_cast<long>(source);
  // The version sits in the top byte: 5 << 24 is 0x05000000. The clear lowest bit says that the
  // offered types are in the last three longs, here one type and two empty places.
  send(display_, window, atoms.enter, from, version << 24, static_cast<long>(atoms.uriList), 0, 0);
  // Packs x into the upper 16 bits and y into the lower: (100, 50) becomes 6553650. A y outside 0
  // to 65535 would spill into x.
  send(display_, window, atoms.position, from, 0, (long(x) << 16) | y, CurrentTime,
       static_cast<long>(atoms.copy));

  Drop outcome = Drop::NoAnswer;
  bool dropSent = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    // XNextEvent blocks on an empty queue, which would outlast the deadline, so it is called only
    // when an event is waiting.
    if (!XPending(display_)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      continue;
    }
    XEvent event;
    XNextEvent(display_, &event);
    if (event.type == SelectionRequest) {
      answerSelectionRequest(display_, event.xselectionrequest, atoms, uriList);
    } else if (event.type == ClientMessage && event.xclient.message_type == atoms.status &&
               !dropSent) {
      // Bit 0 of the status is the target's acceptance. On a refusal the source must leave instead
      // of dropping.
      if (!(event.xclient.data.l[1] & 1)) {
        send(display_, window, atoms.leave, from, 0, 0, 0, 0);
        outcome = Drop::Refused;
        break;
      }
      send(display_, window, atoms.drop, from, 0, CurrentTime, 0, 0);
      // A target may send several status messages; this keeps a later one from causing a second
      // drop or a leave. The loop goes on, since the target still has to fetch the data.
      dropSent = true;
    } else if (event.type == ClientMessage && event.xclient.message_type == atoms.finished) {
      outcome = Drop::Dropped;
      break;
    }
  }
  // Destroying the owner also gives up the selection.
  XDestroyWindow(display_, source);
  XFlush(display_);
  return outcome;
}

}  // namespace vuo
