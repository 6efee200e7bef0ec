// The routines of the action built-ins (internal to engine/runner/actions).
#pragma once
#include <cstdint>

#include "engine/core/builtin_function.h"
#include "engine/core/value.h"

namespace kv {

class CInstance;

KV_BUILTIN(F_ActionNothing);
KV_BUILTIN(F_ActionSetSprite);
KV_BUILTIN(F_ActionSetRelative);
KV_BUILTIN(F_ActionMove);
KV_BUILTIN(F_ActionSetMotion);
KV_BUILTIN(F_ActionSetHSpeed);
KV_BUILTIN(F_ActionSetVSpeed);
KV_BUILTIN(F_ActionSetGravity);
KV_BUILTIN(F_ActionSetFriction);
KV_BUILTIN(F_ActionMovePoint);
KV_BUILTIN(F_ActionMoveTo);
KV_BUILTIN(F_ActionMoveStart);
KV_BUILTIN(F_ActionMoveRandom);
KV_BUILTIN(F_ActionSnap);
KV_BUILTIN(F_ActionWrap);
KV_BUILTIN(F_ActionReverseXDir);
KV_BUILTIN(F_ActionReverseYDir);
KV_BUILTIN(F_ActionMoveContact);
KV_BUILTIN(F_ActionBounce);
KV_BUILTIN(F_ActionPath);
KV_BUILTIN(F_ActionPathEnd);
KV_BUILTIN(F_ActionPathPosition);
KV_BUILTIN(F_ActionPathSpeed);
KV_BUILTIN(F_ActionLinearStep);
KV_BUILTIN(F_ActionPotentialStep);
KV_BUILTIN(F_ActionKillObject);
KV_BUILTIN(F_ActionCreateObject);
KV_BUILTIN(F_ActionCreateObjectMotion);
KV_BUILTIN(F_ActionCreateObjectRandom);
KV_BUILTIN(F_ActionChangeObject);
KV_BUILTIN(F_ActionKillPosition);
KV_BUILTIN(F_ActionSpriteSet);
KV_BUILTIN(F_ActionSpriteTransform);
KV_BUILTIN(F_ActionSpriteColour);
KV_BUILTIN(F_ActionSound);
KV_BUILTIN(F_ActionEndSound);
KV_BUILTIN(F_ActionIfSound);
KV_BUILTIN(F_ActionAnotherRoom);
KV_BUILTIN(F_ActionCurrentRoom);
KV_BUILTIN(F_ActionPreviousRoom);
KV_BUILTIN(F_ActionNextRoom);
KV_BUILTIN(F_ActionIfPreviousRoom);
KV_BUILTIN(F_ActionIfNextRoom);
KV_BUILTIN(F_ActionSetAlarm);
KV_BUILTIN(F_ActionSleep);
KV_BUILTIN(F_ActionSetTimeline);
KV_BUILTIN(F_ActionSetTimelinePosition);
KV_BUILTIN(F_ActionSetTimelineSpeed);
KV_BUILTIN(F_ActionTimelineSet);
KV_BUILTIN(F_ActionTimelineStart);
KV_BUILTIN(F_ActionTimelinePause);
KV_BUILTIN(F_ActionTimelineStop);
KV_BUILTIN(F_ActionMessage);
KV_BUILTIN(F_ActionShowInfo);
KV_BUILTIN(F_ActionShowVideo);
KV_BUILTIN(F_ActionEndGame);
KV_BUILTIN(F_ActionRestartGame);
KV_BUILTIN(F_ActionSaveGame);
KV_BUILTIN(F_ActionLoadGame);
KV_BUILTIN(F_ActionReplaceSprite);
KV_BUILTIN(F_ActionReplaceSound);
KV_BUILTIN(F_ActionReplaceBackground);
KV_BUILTIN(F_ActionIfEmpty);
KV_BUILTIN(F_ActionIfCollision);
KV_BUILTIN(F_ActionIf);
KV_BUILTIN(F_ActionIfNumber);
KV_BUILTIN(F_ActionIfObject);
KV_BUILTIN(F_ActionIfQuestion);
KV_BUILTIN(F_ActionIfDice);
KV_BUILTIN(F_ActionIfMouse);
KV_BUILTIN(F_ActionIfAligned);
KV_BUILTIN(F_ActionExecuteScript);
KV_BUILTIN(F_ActionInherited);
KV_BUILTIN(F_ActionIfVariable);
KV_BUILTIN(F_ActionDrawVariable);
KV_BUILTIN(F_ActionSetScore);
KV_BUILTIN(F_ActionIfScore);
KV_BUILTIN(F_ActionDrawScore);
KV_BUILTIN(F_ActionHighscoreShow);
KV_BUILTIN(F_ActionHighscoreClear);
KV_BUILTIN(F_ActionSetLife);
KV_BUILTIN(F_ActionIfLife);
KV_BUILTIN(F_ActionDrawLife);
KV_BUILTIN(F_ActionDrawLifeImages);
KV_BUILTIN(F_ActionSetHealth);
KV_BUILTIN(F_ActionIfHealth);
KV_BUILTIN(F_ActionDrawHealth);
KV_BUILTIN(F_ActionSetCaption);
KV_BUILTIN(F_ActionPartsystCreate);
KV_BUILTIN(F_ActionPartsystDestroy);
KV_BUILTIN(F_ActionPartsystClear);
KV_BUILTIN(F_ActionParttypeCreateOld);
KV_BUILTIN(F_ActionParttypeCreate);
KV_BUILTIN(F_ActionParttypeColour);
KV_BUILTIN(F_ActionParttypeLife);
KV_BUILTIN(F_ActionParttypeSpeed);
KV_BUILTIN(F_ActionParttypeGravity);
KV_BUILTIN(F_ActionParttypeSecondary);
KV_BUILTIN(F_ActionPartemitCreate);
KV_BUILTIN(F_ActionPartemitDestroy);
KV_BUILTIN(F_ActionPartemitBurst);
KV_BUILTIN(F_ActionPartemitStream);
KV_BUILTIN(F_ActionCdPlay);
KV_BUILTIN(F_ActionCdStop);
KV_BUILTIN(F_ActionCdPause);
KV_BUILTIN(F_ActionCdResume);
KV_BUILTIN(F_ActionCdPresent);
KV_BUILTIN(F_ActionCdPlaying);
KV_BUILTIN(F_ActionSetCursor);
KV_BUILTIN(F_ActionWebpage);
KV_BUILTIN(F_ActionDrawSprite);
KV_BUILTIN(F_ActionDrawBackground);
KV_BUILTIN(F_ActionDrawText);
KV_BUILTIN(F_ActionDrawTextTransformed);
KV_BUILTIN(F_ActionDrawRectangle);
KV_BUILTIN(F_ActionDrawGradientHor);
KV_BUILTIN(F_ActionDrawGradientVert);
KV_BUILTIN(F_ActionDrawEllipse);
KV_BUILTIN(F_ActionDrawEllipseGradient);
KV_BUILTIN(F_ActionDrawLine);
KV_BUILTIN(F_ActionDrawArrow);
KV_BUILTIN(F_ActionColour);
KV_BUILTIN(F_ActionFont);
KV_BUILTIN(F_ActionFullscreen);
KV_BUILTIN(F_ActionSnapshot);
KV_BUILTIN(F_ActionEffect);

// The health-bar colour tables: the back colour of a code, and the
// minimum, middle and maximum bar colours of a code.
uint32_t Action_HealthBackColour(int32_t code);
void Action_HealthBarColours(int32_t code, uint32_t* min, uint32_t* mid, uint32_t* max);

// The full-screen choice action_show_video stores for video playback
// (which does nothing on this platform).
bool& Action_VideoFullScreen();

}  // namespace kv
