/*
 * Publishes the engine object constructed last as the global `vyr`; its destructor clears the
 * global only if it still points there.
 */
#include "core/Vyr.h"

VYR_REGISTER_ROOT_ABSTRACT(Vyr);

Vyr* vyr = nullptr;
bool bRestartEngine = false;

Vyr::Vyr() { vyr = this; }

Vyr::~Vyr()
{
    if (vyr == this) {
        vyr = nullptr;
    }
}

double Vyr::getFrameDuration() const { return timer.getFrameDuration(); }
