// The buffer_* built-ins. InitBufferFunctions registers the typed access,
// copy, file, digest, base64, compression and asynchronous families (flag 0,
// declared argument counts). The surface copies (buffer_get_surface,
// buffer_set_surface) and the vertex-buffer copies
// (buffer_create_from_vertex_buffer, buffer_create_from_vertex_buffer_ext,
// buffer_copy_from_vertex_buffer) belong to the surface and vertex-buffer
// modules and are registered there.
#pragma once

namespace kv {

void InitBufferFunctions();

namespace buffer_builtins {
void RegisterCoreBuiltins();    // create .. get_address
void RegisterFileBuiltins();    // save, load and their variants
void RegisterDigestBuiltins();  // md5, sha1, base64, compress
void RegisterAsyncBuiltins();   // buffer_save_async .. buffer_async_group_option
}  // namespace buffer_builtins

}  // namespace kv
