// Script built-ins of the older sound system (sound_*), of CD audio (cd_*)
// and MCI_command. The audio registrar (audio_builtins.h) adds them first,
// in this order.
#pragma once

namespace kv {

void LegacySound_RegisterBuiltins();  // sound_play .. sound_3d_set_sound_cone
void CdAudio_RegisterBuiltins();      // cd_init .. cd_close_door, MCI_command

// The sound resource built-ins (sound_name .. sound_delete, audio_delete),
// registered by the runner's resource family.
void LegacySound_RegisterResourceBuiltins();

}  // namespace kv
