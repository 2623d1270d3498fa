/*
 * Turns SDL events and termination signals into the game's messages and keeps them in a ring.
 * PeekMessage first pumps what SDL has waiting, then hands out the oldest message; the caller
 * passes it to DispatchMessage, which calls the installed procedure. Close ends in
 * DefaultWindowProcedure, which hides the message window and queues Destroy; Quit is queued only
 * by PostQuitMessage. Queue, button state and procedure are shared globals, and the signal handler
 * touches only its own flag.
 */
#include "host/Messages.h"

#include "host/KeyCodes.h"
#include "host/SdlVideo.h"

#include <array>
#include <csignal>

namespace host {

namespace {

// A fixed ring: messages are made every frame, so the queue never allocates.
constexpr size_t kQueueCapacity = 1024;
// The live messages are the g_QueueCount entries from g_QueueHead on, wrapping at the end: head
// 1023 with count 2 means slots 1023 and 0.
std::array<Message, kQueueCapacity> g_Queue;
size_t g_QueueHead = 0;   // oldest message
size_t g_QueueCount = 0;

WindowProcedure g_Procedure = nullptr;
uint8_t g_MouseButtonsDown = 0;   // kMouseFlagLeft/Right/Middle as the events left them
bool g_DesktopFocusIgnored = false;

volatile std::sig_atomic_t g_CloseSignalled = 0;

// Only sets a flag, as little else is allowed in a signal handler; PumpEvents makes the Close
// message later.
void OnCloseSignal(int) {
    g_CloseSignalled = 1;
}

// Needs a non-empty queue; callers check g_QueueCount first.
Message& NewestMessage() {
    return g_Queue[(g_QueueHead + g_QueueCount - 1) % kQueueCapacity];
}

Message MakeMessage(MessageType type, uint64_t wParam = 0, int64_t lParam = 0) {
    Message message;
    message.type = type;
    message.wParam = wParam;
    message.lParam = lParam;
    return message;
}

// Two 16-bit words in one parameter: low = first, high = second.
int64_t PackWords(int low, int high) {
    // Going through uint16_t keeps the sign bits of a negative low word out of the high one: (-5,
    // 10) packs to 0x000AFFFB. Readers must take each word back as a signed 16-bit value.
    return static_cast<int64_t>((static_cast<uint32_t>(static_cast<uint16_t>(high)) << 16) |
                                static_cast<uint16_t>(low));
}

// The buttons come from the events translated so far, but Shift and Control from SDL's state at
// the time of the call.
uint8_t MouseFlags() {
    uint8_t flags = g_MouseButtonsDown;
    const SDL_Keymod modifiers = SDL_GetModState();
    if (modifiers & KMOD_SHIFT) flags |= kMouseFlagShift;
    if (modifiers & KMOD_CTRL) flags |= kMouseFlagControl;
    return flags;
}

uint8_t MouseButtonFlag(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return kMouseFlagLeft;
        case SDL_BUTTON_RIGHT: return kMouseFlagRight;
        case SDL_BUTTON_MIDDLE: return kMouseFlagMiddle;
        default: return 0;
    }
}

void TranslateWindowEvent(const SDL_WindowEvent& event) {
    if (FindWindowById(event.windowID) == nullptr) return;
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            PostMessage(MakeMessage(MessageType::Close));
            break;
        case SDL_WINDOWEVENT_MOVED:
            PostMessage(MakeMessage(MessageType::Move, 0, PackWords(event.data1, event.data2)));
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            PostMessage(MakeMessage(MessageType::Size, 0, PackWords(event.data1, event.data2)));
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (!g_DesktopFocusIgnored) PostMessage(MakeMessage(MessageType::Activate, 1));
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (!g_DesktopFocusIgnored) PostMessage(MakeMessage(MessageType::Activate, 0));
            break;
        default:
            break;
    }
}

// The button state changes before MouseFlags reads it, so a press message includes its own button
// and a release message does not.
void TranslateMouseButton(const SDL_MouseButtonEvent& event) {
    const uint8_t flag = MouseButtonFlag(event.button);
    if (flag == 0) return;
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    if (down) {
        g_MouseButtonsDown |= flag;
    } else {
        g_MouseButtonsDown &= static_cast<uint8_t>(~flag);
    }
    MessageType type = MessageType::None;
    if (flag == kMouseFlagLeft) type = down ? MessageType::LButtonDown : MessageType::LButtonUp;
    if (flag == kMouseFlagRight) type = down ? MessageType::RButtonDown : MessageType::RButtonUp;
    if (flag == kMouseFlagMiddle) type = down ? MessageType::MButtonDown : MessageType::MButtonUp;
    PostMessage(MakeMessage(type, MouseFlags(), PackWords(event.x, event.y)));
}

// Turns one SDL event into at most one message. Pad, text and other events are dropped: the
// game polls the pads, and every queued message costs the game a frame turn.
void TranslateEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            PostMessage(MakeMessage(MessageType::Close));
            break;
        case SDL_WINDOWEVENT:
            TranslateWindowEvent(event.window);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat changes no key state.
            if (event.key.repeat != 0) break;
            // Keys without a code are dropped here, so code 0 never reaches the game as a key
            // message.
            const uint8_t code = KeyCodeFromScancode(event.key.keysym.scancode);
            if (code == 0) break;
            PostMessage(MakeMessage(event.type == SDL_KEYDOWN ? MessageType::KeyDown : MessageType::KeyUp, code));
            break;
        }
        case SDL_MOUSEMOTION: {
            // Consecutive moves fold into one, as the desktop does.
            const Message move = MakeMessage(MessageType::MouseMove, MouseFlags(),
                                             PackWords(event.motion.x, event.motion.y));
            // Only the newest message is replaced, so a move never jumps over a click or key
            // queued between two moves.
            if (g_QueueCount > 0 && NewestMessage().type == MessageType::MouseMove) {
                NewestMessage() = move;
            } else {
                PostMessage(move);
            }
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            TranslateMouseButton(event.button);
            break;
        case SDL_MOUSEWHEEL: {
            // High word: the wheel distance in 120ths of a notch.
            const uint64_t delta = static_cast<uint16_t>(static_cast<int16_t>(event.wheel.y * 120));
            // One notch towards the user is -1 * 120 = -120, stored as 0xFF88, so wParam is
            // 0xFF880000 plus the flags. Without the uint16_t step the sign would fill the upper
            // 32 bits.
            PostMessage(MakeMessage(MessageType::MouseWheel, MouseFlags() | (delta << 16)));
            break;
        }
        default:
            break;
    }
}

// The signal check comes before the video check, so SIGTERM and SIGINT still give a Close when
// SDL's video is not running. Several signals between two pumps give one Close.
void PumpEvents() {
    if (g_CloseSignalled != 0) {
        g_CloseSignalled = 0;
        PostMessage(MakeMessage(MessageType::Close));
    }
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) TranslateEvent(event);
}

}  // namespace

void InstallCloseOnSignals() {
    std::signal(SIGTERM, OnCloseSignal);
    std::signal(SIGINT, OnCloseSignal);
}

void SetWindowProcedure(WindowProcedure procedure) {
    g_Procedure = procedure;
}

bool PeekMessage(Message* out) {
    PumpEvents();
    if (g_QueueCount == 0) return false;
    *out = g_Queue[g_QueueHead];
    g_QueueHead = (g_QueueHead + 1) % kQueueCapacity;
    --g_QueueCount;
    return true;
}

// Never fails: with 1024 messages waiting, the oldest is lost and the new one takes its place at
// the end.
void PostMessage(const Message& message) {
    if (g_QueueCount == kQueueCapacity) {
        // Full: drop the oldest input rather than what the game is told now.
        g_QueueHead = (g_QueueHead + 1) % kQueueCapacity;
        --g_QueueCount;
    }
    g_Queue[(g_QueueHead + g_QueueCount) % kQueueCapacity] = message;
    ++g_QueueCount;
}

// Calls the procedure at once, past the queue, so a message sent this way overtakes those waiting.
// Without a procedure the result is 0.
int64_t DispatchMessage(const Message& message) {
    if (g_Procedure == nullptr) return 0;
    return g_Procedure(message);
}

// Acts on Close alone. Destroy is queued only if a window was really closed, so a second Close
// with no open window left does nothing.
int64_t DefaultWindowProcedure(const Message& message) {
    if (message.type != MessageType::Close) return 0;
    HostWindow* window = GetMessageWindow();
    if (window == nullptr) return 0;
    // The window is hidden, not freed: the GL context on it stays usable for the shut-down.
    CloseHostWindow(window);
    PostMessage(MakeMessage(MessageType::Destroy));
    return 0;
}

// Widening through int64_t keeps the sign: -1 becomes 64 one bits, and casting wParam back to int
// gives -1 again. Messages already queued are delivered before Quit.
void PostQuitMessage(int exitCode) {
    PostMessage(MakeMessage(MessageType::Quit, static_cast<uint64_t>(static_cast<int64_t>(exitCode))));
}

// Affects events translated from now on; Activate messages already in the queue stay there.
void IgnoreDesktopFocus(bool ignored) {
    g_DesktopFocusIgnored = ignored;
}

// SDL's own queue is flushed too, or its waiting events would come back at the next PeekMessage. A
// pending close signal is forgotten as well.
void ClearMessages() {
    g_QueueHead = 0;
    g_QueueCount = 0;
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    g_CloseSignalled = 0;
}

}  // namespace host
