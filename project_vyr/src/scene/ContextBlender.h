#pragma once
#include "scene/Context.h"

class BlenderCamera;

// A context whose camera is a BlenderCamera: it moves along queued movers and can shake.
class ContextBlender : public Context {
    VYR_CLASS(ContextBlender)
public:
    ContextBlender();

    BlenderCamera* getBlenderCamera() const;
};
