#pragma once
#include <cstdint>

class VyrBase;
class ObjectLink;
class FocusManager;

// The record passed along an event's delivery through the tree.
struct Event {
    // 0: a watched object went away; 1: a watched object sent a notification; 2 and up: input focus codes.
    static constexpr int32_t LINK_CLEARED = 0;
    static constexpr int32_t NOTIFY = 1;

    int32_t code = 0;
    VyrBase* sender = nullptr;
    VyrBase* target = nullptr;
    FocusManager* dispatcher = nullptr;
    ObjectLink* link = nullptr;
    VyrBase* related = nullptr;
};
