/*
 * Declares the replicated calls that change a formation path or grid, each tied to the local_
 * method that carries it out. One wire type stands for each parameter, in order, and the whole
 * settings record of a grid gets its own wire type so that it can travel as a single argument.
 */
#pragma once
#include "base/ReplicatedCall.h"
#include "objects/HelperGrid.h"
#include "objects/HelperPath.h"
#include "objects/NavigationWires.h"

// The replicated calls of the formation helpers, with how each argument travels.

namespace wire {
// A formation grid's whole settings record: as the grid's state carries it, then the path alignment. Not an
// editor action, so it lists no arguments.
struct GridSettings {
    using Value = HelperGridSettings;
    // Works for sending and receiving alike, so the order of the two steps is the format. The
    // alignment is coded apart because HelperGrid::carrySettings leaves it out.
    static void carry(Packet& p, HelperGridSettings& v)
    {
        HelperGrid::carrySettings(p, v, toWire);
        ReplicatedArguments::carryHalf(p, v.deformBezierAlignment, toWire);
    }
    static void describe(PropertyContainer&, HelperGridSettings&) {}
};
}  // namespace wire

// The wire types must follow the parameter order of the bound method.
GAME_CALL(RPCHelperPathSetMotion, &HelperPath::local_setMotion, wire::PathStyle, wire::Half, wire::Half);
GAME_CALL(RPCHelperPathSetLooping, &HelperPath::local_setLooping, wire::Bit);
GAME_CALL(RPCHelperPathAddPoint, &HelperPath::local_addPoint, wire::XY, wire::XY);
GAME_CALL(RPCHelperPathClosePath, &HelperPath::local_closePath);

GAME_CALL(RPCHelperGridApplySettings, &HelperGrid::local_applySettings, wire::GridSettings);
GAME_CALL(RPCHelperGridBindLifetimeTo, &HelperGrid::local_bindLifetimeTo, wire::Ref<VyrBase>);
GAME_CALL(RPCHelperGridSetGridSize, &HelperGrid::local_setGridSize, wire::Packed, wire::Packed, wire::Half,
          wire::Half);
GAME_CALL(RPCHelperGridSetHeadingOptions, &HelperGrid::local_setHeadingOptions, wire::Bit, wire::Bit);
GAME_CALL(RPCHelperGridSetRadialGrid, &HelperGrid::local_setRadialGrid, wire::Half, wire::Half);
// Thirteen values: the time factor, the phase, the amplitude, two cycle counts and the eight
// corner numbers.
GAME_CALL(RPCHelperGridSetPostEffectWave, &HelperGrid::local_setPostEffectWave, wire::HalfDouble, wire::Half,
          wire::Half, wire::Half, wire::Half, wire::Half, wire::Half, wire::Half, wire::Half, wire::Half, wire::Half,
          wire::Half, wire::Half);
// The centre travels as wire::XY, and the receiving body sets its z to 0.
GAME_CALL(RPCHelperGridSetPostEffectRipple, &HelperGrid::local_setPostEffectRipple, wire::HalfDouble, wire::XY,
          wire::Half, wire::Half, wire::Half, wire::Half, wire::Bit);
GAME_CALL(RPCHelperGridSetThicknessOffCenter, &HelperGrid::local_setThicknessOffCenter, wire::Half);
GAME_CALL(RPCHelperGridSetThicknessBulge, &HelperGrid::local_setThicknessBulge, wire::Half, wire::Half, wire::Half);
GAME_CALL(RPCHelperGridSetDeformBezierAlignment, &HelperGrid::local_setDeformBezierAlignment, wire::Half);
GAME_CALL(RPCHelperGridRebuildMesh, &HelperGrid::local_rebuildMesh);
