// SDL events into the tree: touches and the mouse through one path, keys with their repeat flag,
// the gamepad as keys, window focus and closing as notifications.

#include <SDL.h>

#include <string>
#include <vector>

#include "support/draw_fixture.hpp"

using namespace engine;
using draw_test::HeadlessTree;

namespace {

// Writes down every event and notification it gets, as short text.
class Recorder : public Node {
  public:
    // Switches input on for this node when it is made, so a recorder needs no further setup once
    // it is in the tree.
    Recorder() : Node("Recorder") { set_process_input(true); }
    std::vector<std::string> log;
    // Turns each event into one short line, so a test can compare a whole sequence at once. The
    // kind picks the type to cast to, so each cast must stay in its own case.
    void input(const InputEvent& e) override {
        char text[96];
        switch (e.kind) {
            case InputKind::ScreenTouch: {
                auto& t = static_cast<const InputEventScreenTouch&>(e);
                // Positions are rounded to whole units, which keeps small float errors out of the
                // expected text.
                std::snprintf(text, sizeof text, "touch %d %s %.0f,%.0f", t.index, t.pressed ? "down" : "up",
                              static_cast<double>(t.position.x), static_cast<double>(t.position.y));
                break;
            }
            case InputKind::ScreenDrag: {
                auto& d = static_cast<const InputEventScreenDrag&>(e);
                std::snprintf(text, sizeof text, "drag %d %.0f,%.0f", d.index,
                              static_cast<double>(d.position.x), static_cast<double>(d.position.y));
                break;
            }
            case InputKind::Key: {
                auto& k = static_cast<const InputEventKey&>(e);
                // The echo mark tells a key that repeats while held from a fresh press.
                std::snprintf(text, sizeof text, "key %s %s%s", k.key.c_str(), k.pressed ? "down" : "up",
                              k.echo ? " echo" : "");
                break;
            }
            case InputKind::MouseButton: {
                auto& b = static_cast<const InputEventMouseButton&>(e);
                std::snprintf(text, sizeof text, "button %d %s", b.button, b.pressed ? "down" : "up");
                break;
            }
            case InputKind::MouseMotion:
                std::snprintf(text, sizeof text, "motion");
                break;
            case InputKind::JoypadMotion: {
                auto& j = static_cast<const InputEventJoypadMotion&>(e);
                std::snprintf(text, sizeof text, "axis %s %.2f", j.axis.c_str(), static_cast<double>(j.value));
                break;
            }
        }
        log.emplace_back(text);
    }
    void notification(Notification what) override {
        // Indexed by the notification's number, so the names must stand in the same order as the
        // enum's values.
        const char* names[] = {"focus out", "focus in", "back", "quit"};
        log.emplace_back(names[static_cast<int>(what)]);
    }
};

class PlatformEvents : public HeadlessTree {
  protected:
    void SetUp() override {
        HeadlessTree::SetUp();
        // With a frame of 1000 by 500, finger fractions give whole numbers: 0.6 and 0.5 become 600
        // and 250.
        open_frame(1000, 500);
        // The tree owns the recorder; rec only points at it.
        rec = static_cast<Recorder*>(tree.root()->add_child(std::make_unique<Recorder>()));
    }
    // Passes on what handle_event returns, which is false when the program should end.
    bool send(const SDL_Event& e) { return platform->handle_event(e, tree); }
    // The position is given as fractions of the window. Device and finger number are both passed,
    // as the mouse and real fingers are told apart by the device.
    void finger(Uint32 type, SDL_TouchID touch, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = touch;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        send(e);
    }
    // When no place is given the scancode stays unknown, and the key can be named only by its
    // symbol.
    void key(Uint32 type, SDL_Keycode sym, bool repeat = false, Uint16 mod = 0,
             SDL_Scancode place = SDL_SCANCODE_UNKNOWN) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = place;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat ? 1 : 0;
        send(e);
    }
    std::vector<std::string> take() {
        // Input waits for a frame, so one is run before the log is read. The log is then emptied,
        // and a later call would return only what is new.
        step();
        auto out = rec->log;
        rec->log.clear();
        return out;
    }
    Recorder* rec = nullptr;
};

TEST_F(PlatformEvents, MouseAndFingersShareOneTouchPath) {
    // The mouse's left button comes as a touch of the mouse's own touch device; its mouse twin is kept too,
    // while mouse events made from real fingers are dropped.
    finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.5f, 0.5f);
    SDL_Event from_finger{};
    from_finger.type = SDL_MOUSEBUTTONDOWN;
    // This mark says that SDL made the mouse event from a finger. No button line appears in the
    // expected list, so it was dropped.
    from_finger.button.which = SDL_TOUCH_MOUSEID;
    from_finger.button.button = 1;
    send(from_finger);
    finger(SDL_FINGERMOTION, SDL_MOUSE_TOUCHID, 0, 0.6f, 0.5f);
    // The mouse still holds index 0, so this finger gets index 1.
    finger(SDL_FINGERDOWN, 7, 42, 0.1f, 0.2f);
    // The mouse lets go of index 0, which the next finger down then takes although index 1 is
    // still in use.
    finger(SDL_FINGERUP, SDL_MOUSE_TOUCHID, 0, 0.6f, 0.5f);
    finger(SDL_FINGERDOWN, 7, 43, 0.9f, 0.9f);    // takes the lowest free index again
    finger(SDL_FINGERMOTION, 7, 99, 0.3f, 0.3f);  // a finger never seen going down is ignored
    EXPECT_EQ(take(),
              (std::vector<std::string>{"touch 0 down 500,250", "drag 0 600,250", "touch 1 down 100,100",
                                        "touch 0 up 600,250", "touch 0 down 900,450"}));
}

TEST_F(PlatformEvents, KeysCarryTheirNameAndRepeatAndFullscreenKeysStayHere) {
    key(SDL_KEYDOWN, SDLK_r);
    key(SDL_KEYDOWN, SDLK_r, true);
    key(SDL_KEYUP, SDLK_r);
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    // F11 and Alt with Enter are taken by the platform for fullscreen, so neither is in the
    // expected list. Escape is passed on as an ordinary key.
    key(SDL_KEYDOWN, SDLK_F11);
    key(SDL_KEYDOWN, SDLK_RETURN, false, KMOD_LALT);
    // Sent last but first in the log, because a notification does not wait in the queue with the
    // keys.
    key(SDL_KEYDOWN, SDLK_AC_BACK);
    EXPECT_EQ(take(), (std::vector<std::string>{"back", "key R down", "key R down echo", "key R up",
                                                "key Escape down"}))
        << "the back request is a notification (sent at once), the others wait for the frame";
}

// The symbol is a Cyrillic letter here, so the name has to come from the scancode, the key's place
// on the board. Without that, shortcuts on letters would be lost when the layout changes.
TEST_F(PlatformEvents, LetterKeysAreNamedByTheirPlaceOnAnyLayout) {
    // A Russian layout: the keys of P, W and Q send Cyrillic letters.
    key(SDL_KEYDOWN, 0x0437, false, 0, SDL_SCANCODE_P);
    key(SDL_KEYDOWN, 0x0446, false, 0, SDL_SCANCODE_W);
    key(SDL_KEYUP, 0x0439, false, 0, SDL_SCANCODE_Q);
    // Escape is not a letter and keeps its usual name, with its place given as well.
    key(SDL_KEYDOWN, SDLK_ESCAPE, false, 0, SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(take(), (std::vector<std::string>{"key P down", "key W down", "key Q up", "key Escape down"}));
}

TEST_F(PlatformEvents, GamepadArrivesAsKeys) {
    SDL_Event b{};
    b.type = SDL_CONTROLLERBUTTONDOWN;
    b.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_LEFT;
    send(b);
    // The same event is sent again with only its type changed, so the release names the same
    // button.
    b.type = SDL_CONTROLLERBUTTONUP;
    send(b);
    b.type = SDL_CONTROLLERBUTTONDOWN;
    b.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    send(b);
    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    // The axis runs to 32767, so 30000 is reported as 30000 / 32767, about 0.92, and is far enough
    // to the right to count as a press of Pad Right.
    axis.caxis.value = 30000;
    send(axis);
    send(axis);  // still held: nothing new
    // Back at the middle, the stick sends its axis value first and then lets go of the key it had
    // pressed.
    axis.caxis.value = 0;
    send(axis);
    // Each axis event leaves a motion line, also when the value is unchanged, but the held
    // direction gives just one key down and one key up.
    EXPECT_EQ(take(), (std::vector<std::string>{"key Pad Left down", "key Pad Left up", "key Pad A down",
                                                "axis Left Stick X 0.92", "key Pad Right down",
                                                "axis Left Stick X 0.92", "axis Left Stick X 0.00",
                                                "key Pad Right up"}));
}

TEST_F(PlatformEvents, FocusAndClosingBecomeNotifications) {
    SDL_Event w{};
    w.type = SDL_WINDOWEVENT;
    w.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    send(w);
    w.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    send(w);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(send(quit)) << "closing the window ends the loop";
    // Read straight from the recorder without running a frame, because notifications arrive while
    // the event is being handled.
    EXPECT_EQ(rec->log, (std::vector<std::string>{"focus out", "focus in", "quit"}));
}

}  // namespace
