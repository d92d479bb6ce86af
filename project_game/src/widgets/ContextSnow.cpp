#include "widgets/ContextSnow.h"

#include "core/Vyr.h"
#include "widgets/SnowParticles.h"

ContextSnow::ContextSnow()
{
    if (vyr->bHoliday) {
        addChild(new SnowParticles(camera, 1.0f, 1.0f));
    }
}
