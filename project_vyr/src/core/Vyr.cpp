#include "core/Vyr.h"

Vyr* vyr = nullptr;

Vyr::Vyr() { vyr = this; }

Vyr::~Vyr()
{
    if (vyr == this) {
        vyr = nullptr;
    }
}

void Vyr::releaseDisplayForError() {}
