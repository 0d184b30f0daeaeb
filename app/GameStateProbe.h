#pragma once
// What the browser tests read of the running game, through the page: a few
// plain facts as one JSON object. It only reads; nothing is changed.
#include <string>

namespace app {

// {"frame":N,"level":L,"playing":bool,"claw":[x,y,z],"catching":bool,
//  "stick":[h,v],"stickHeld":bool,"moves":M,"goalToys":G,"won":bool,"ended":bool,
//  "bounds":[xLeft,xRight,zForward,zBack],"markerZ":z,"goalToysAt":[[x,y,z],...],
//  "stickAt":[x,y,width],"catchAt":[x,y],"drawable":[w,h],"gameFrame":[x,y,w,h],
//  "sound":bool,"vibration":bool,"savePending":bool,"ui":{"Settings/Gear":[x,y],...}}
// Screen points are the game's (its frame's pixels, origin bottom-left); the
// window fields say where that frame lies on the canvas. Fields about the
// level are left out while no level is loaded.
std::string GameStateJson();

}  // namespace app
