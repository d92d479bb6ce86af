#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "core/Color.h"
#include "core/InterpolationCurve.h"
#include "core/V3.h"
#include "scene/ContextBlender.h"

class CutsceneActor;
class InterpolatedValue;
class MessageBanner;
class Renderable;
class RingPulse;
class ShipPuppet;
class SoundStream;
class SunGlow;

// A story scene between chapters: an actor layer for its sprites and puppets, a caption line near the bottom
// of the screen that stays put while the camera moves, a main puppet that speaks in speech bubbles, and a
// music stream started when the scene becomes active. A concrete scene builds its cast in its constructor and
// plays a timeline in its tickContents: each block runs once, in the frame whose step carries the scene's
// time across the block's time, and the children are ticked after the blocks.
class Cutscene : public ContextBlender {
public:
    // Who shows a script line: the caption, the main puppet (its bubble opening to the right or, mirrored, to
    // the left) or the scene's second speaker.
    enum class Speaker { Caption, ShipRight, ShipLeft, Other };
    // A line of dialogue at a time: the text (looked up when the line runs) and its display time.
    struct Line {
        double at;
        Speaker speaker;
        int32_t textId;
        double seconds;
    };
    // The end of a scene: the fade to black (with or without the music faded out) and the finish.
    struct Ending {
        double fadeAt;
        double finishAt;
        bool musicOut;
    };
    // Selects the constructor that puts the twinkling galaxy picture into the actor layer.
    struct GalaxyForm {};

    Cutscene();
    explicit Cutscene(GalaxyForm);

    // Starts the scene's music unless it already plays; without music of its own the music plays on.
    void onActivate(bool firstTime) override;

    // Queues a camera move to (x, y) at the camera's depth; z is ignored.
    void moveCamera(float x, float y, float z, InterpolationCurve type, double seconds);
    void showCaption(const std::u16string& text, double seconds);
    // A speech bubble from the main puppet, opening to the left when `side` is set; nothing without a puppet.
    void say(bool side, const std::u16string& text, double seconds);

    SoundStream* music = nullptr;
    VyrBase* actorLayer = nullptr;
    Context* captionLayer = nullptr;
    ShipPuppet* mainPuppet = nullptr;
    MessageBanner* captionBanner = nullptr;

    // The logical screen's width and height in pixels.
    static int32_t screenW();
    static int32_t screenH();
    // Half the screen's width and height, halved as integers.
    static float halfW();
    static float halfH();
    // The screen's width and height divided by n as integers.
    static float partW(int32_t n);
    static float partH(int32_t n);
    // Whether a block at `at` runs in the frame that ends at `now` after a step of `dt`.
    static bool crosses(double now, double dt, double at);
    // The screen stack's fade goes to black.
    static void fadeToBlack();
    // The playing music fades out over a second and stops being the current music.
    static void musicOut();
    // Sets an interpolator's curve and rate and starts it towards the target.
    static void steer(InterpolatedValue& value, InterpolationCurve type, float rate, float target);

    // Shows one line; scenes with a second speaker show its lines.
    virtual void speak(const Line& line);
    // Runs the lines and the ending whose times this frame's step crosses.
    void playLines(std::span<const Line> lines, double now, double dt);
    void playEnding(const Ending& ending, double now, double dt);

    // Scene pieces, each appended to the actor layer.
    void addStarfield();
    SunGlow* addSun(const V3& at, float scale, float coronaScale, UColor colour = 0xffffffff,
                    UColor coronaColour = 0x80ff8000);
    RingPulse* addRing(float scale, UColor colour);
    Renderable* addSprite(const std::u16string& frame, const V3& at);
    // The earth rising from below the view: its centre 4 units below the lower edge of the view at depth -100.
    Renderable* addEarth();
    // The main puppet: the player's ship at the point with its facing and exhaust power.
    ShipPuppet* addShip(const V3& at, float angle, float exhaustPower);
    // A hundred actors of the frame, crowded towards the centre, spread over the directions from `fromAngle`
    // through `spanAngle` out to the radius, each turning slowly over 90 s.
    void addSwarm(VyrBase* parent, const std::u16string& frame, const V3& centre, float fromAngle, float spanAngle,
                  float radius);
    // Places the camera at once at (x, 0) at its depth.
    void placeCamera(float x);

    // Moves of the main puppet. The ship and the camera glide in over 10 s, easing out.
    void flyIn(float shipX, float shipY, float cameraX);
    // The exhaust eases to the power at the rate.
    void throttle(float power, float rate);
    // Full thrust into the planet: 4 s down to the point, tilting to the angle and shrinking to half size.
    void dive(float x, float y, float angle);
    // Full thrust off screen to the x in 4 s.
    void flyOff(float x);
};
