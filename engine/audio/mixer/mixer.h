// The engine's software mixer: an OpenAL-style interface over sources and
// buffers, mixed into an SDL or null output.
#pragma once
#include "engine/audio/mixer/al_buffer.h"
#include "engine/audio/mixer/al_context.h"
#include "engine/audio/mixer/al_source.h"
#include "engine/audio/mixer/al_tokens.h"
#include "engine/audio/mixer/al_types.h"
#include "engine/audio/mixer/alc_device.h"
#include "engine/audio/mixer/alu.h"
