#pragma once
#include <cstdint>

#include "core/ObjectLink.h"
#include "session/ContextOverlay.h"

// The story overlay of a chapter: a numbered list of cutscenes played one after another while the world
// stands still. Only the number is replicated; each client builds and plays its own copies, the server's
// list stays empty. A click or the release of a player's fire control skips the scene that plays; the
// stack finishes (and the server closes it for everyone) when its last scene has ended.
class OverlayStack : public ContextOverlay {
    VYR_CLASS(OverlayStack)
public:
    static constexpr int32_t kStacks = 12;

    OverlayStack();

    // The base part, then the stack number as a packed integer (a peer's number outside 1..12 fails the message).
    void netReplicate(Packet& packet) override;
    // Clients (and a game without roles) build their list; the screen starts covered.
    void netPostReplicate() override;
    void onDeactivate(bool removed) override;
    void tickContents(double time, double dt) override;
    void renderContents() override;

    // Call: sets the stack number on every peer.
    void setStackNumber(int32_t number);
    void local_setStackNumber(int32_t number);

    // The scene that plays: the first of the list, or null.
    Context* firstEntry() const;

    // Makes the mission progress screen that ends a solo story. The front end, a tier above, sets it while the
    // program's statics are made.
    static Context* (*makeMissionProgress)();

    int32_t stackNumber = 0;
    ObjectLink currentEntry{this};
    VyrBase entries;

private:
    void buildList();
    // A one-player game on this machine ends each story with the mission progress screen, when the player wants it.
    static bool showsMissionProgress();
    // Whether a pointer or a player's fire control was let go in this frame while no chat line is open.
    static bool skipRequested();
    // Deactivates the first entry and deletes it.
    void dropFirstEntry();
};
