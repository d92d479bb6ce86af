#pragma once
#include <string>

struct Event;
class EditorObject;
class VyrBase;

// The open level editor's screen as the level reaches it. The editor installs it on the level's ContextEditor
// record when it opens the level; a level read for play has none. The record hands it its events, frames and
// class list, and level objects ask it what is edited and leave their mouse and key gestures, copies and
// measures to it.
class EditorSite {
public:
    virtual ~EditorSite() = default;

    // The screen's part of the record's events, before the context's own handling.
    virtual void handleEvent(Event& event) = 0;
    virtual void handleBubbleEvent(Event& event) = 0;
    // The screen's part of a frame, after the context's own.
    virtual void tick() = 0;
    virtual void render() = 0;
    // The panel lists every level object class that can be made.
    virtual void showClassConstructors() = 0;

    // The object whose values the panel shows, or null.
    virtual VyrBase* editedObject() const = 0;
    // The editor's part of an event for the level object; true when it was consumed.
    virtual bool handleGesture(EditorObject& object, Event& event) = 0;
    // A deep copy of the object and what it owns, each copied level object with a new identity, or null.
    virtual EditorObject* copyOf(EditorObject& object) = 0;
    // The measuring aid drawn beside the edited object.
    virtual void renderMeasure(EditorObject& object) = 0;
    // Tells the user how an editor command went: in the log, on the console and at the bottom of the screen for a
    // while.
    virtual void showStatus(const std::u16string& line) = 0;
};
