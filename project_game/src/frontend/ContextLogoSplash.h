#pragma once
#include "scene/Context.h"

// The maker's logo on black: it fades in, stays and fades out within two and a half seconds, and the
// screen ends a second later, or at once on fire or a click.
class ContextLogoSplash : public Context {
public:
    ContextLogoSplash();
};
