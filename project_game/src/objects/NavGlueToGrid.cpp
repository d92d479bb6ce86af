/*
 * Looks up the pose of one grid knot every tick, so a knot that moves takes the object with it.
 * The grid is held through a link that may be empty; apply then asks for the object's removal
 * instead of placing it. Nothing here marks the command done.
 */
#include "objects/NavGlueToGrid.h"

#include "core/Packet.h"
#include "objects/ActionNavigationCalls.h"
#include "objects/HelperGrid.h"
#include "objects/NavHostRemoval.h"

VYR_REGISTER(NavGlueToGrid, NavCommand);

NavGlueToGrid::NavGlueToGrid() : grid(this) {}

void NavGlueToGrid::setParameters(HelperGrid* helper, int32_t column, int32_t row, bool useLocalCoordinates)
{
    RPCNavGlueToGridSetParameters(this, helper, column, row, useLocalCoordinates).invoke();
}

void NavGlueToGrid::local_setParameters(HelperGrid* helper, int32_t column, int32_t row, bool useLocalCoordinates)
{
    grid.set(helper);
    knotX = column;
    knotY = row;
    bUseLocalCoordinates = useLocalCoordinates;
}

void NavGlueToGrid::apply(double, double)
{
    auto* helper = static_cast<HelperGrid*>(grid.get());
    if (!helper) {
        // Returning at once leaves the last pose untouched and keeps the null helper from being
        // used below.
        removeNavigatedObject(*this);
        return;
    }
    position = helper->getKnotPosition(knotX, knotY, &angle, bUseLocalCoordinates);
}

void NavGlueToGrid::netReplicate(Packet& packet)
{
    NavCommand::netReplicate(packet);
    VyrBase* helper = grid.get();
    packet.doPointer2(helper, &HelperGrid::classRecord);
    packet.doPackedInt(knotX);
    packet.doPackedInt(knotY);
    packet.doBool(bUseLocalCoordinates);
    if (!packet.bWriting) {
        grid.set(helper);
    }
}
