#pragma once
#include <cstdint>

#include "core/ObjectLink.h"
#include "objects/NavCommand.h"

class HelperGrid;

// Keeps the object on one knot of a HelperGrid, facing along the grid's headings. When the grid is gone
// (or was never set) the server removes the object.
class NavGlueToGrid : public NavCommand {
    VYR_CLASS(NavGlueToGrid)
public:
    NavGlueToGrid();

    void setParameters(HelperGrid* helper, int32_t column, int32_t row, bool useLocalCoordinates);
    virtual void local_setParameters(HelperGrid* helper, int32_t column, int32_t row, bool useLocalCoordinates);
    void apply(double time, double dt) override;
    void netReplicate(Packet& packet) override;

    ObjectLink grid;
    int32_t knotX = 0;
    int32_t knotY = 0;
    bool bUseLocalCoordinates = false;
};
