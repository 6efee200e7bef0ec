// The audio layer's state at process start (see engine/core/core_reset.h).
//
// Audio_ResetState frees every sound and closes the sound output as the
// runner's shutdown does, stops the Ogg streaming threads, audio group
// loaders, recorders and sync groups, forgets the archive's sound tables
// and puts the audio system, the sound hardware record, the mixer clock
// and times and every hook and service table of the layer (audio, audio
// groups, debug overlays, sound output, media player) back to their start
// values.
//
// Deliberately kept: the list of recording device names (what the system
// reported; read again when asked).
#pragma once

namespace kv {

void Audio_ResetState();
// Audio_ResetState, then Data_Reset.
void Audio_Reset();

}  // namespace kv
