#pragma once
#include <cstdint>
#include <optional>

#include "base/WorldRect.h"

class MessageBanner;
class VyrBase;

// What the session asks of the heads-up display: the message lines it puts its texts on, and the bonus it shows. The presentation's
// display implements it; the session makes that display by its registered class name and never sees the class.
class SessionDisplay {
public:
    virtual ~SessionDisplay() = default;

    // The message line 1, 2, 3 or 9 (the hint line); null for any other number.
    virtual MessageBanner* messageLine(int32_t line) const = 0;
    // Shows a bonus a player earned: its kind, its value and the points it gave.
    virtual void showBonus(int32_t type, int32_t value, int32_t points) = 0;
    // Shows the won artifact (0..2) or the assembled device (3) over the game, in the given layer.
    virtual void showArtifact(int32_t artifact, VyrBase& layer) = 0;
    // Where the scoreboard of a network game stands on the screen (screen units from its centre, y upwards); none
    // where no scoreboard is shown.
    virtual std::optional<WorldRect> scoreboardArea() const = 0;
};
