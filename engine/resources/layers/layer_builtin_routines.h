// The routines of the layer, layer-element and tile-map built-ins, shared
// by their files and the registration table (layer_builtin_table.cpp).
#pragma once

#include "engine/core/builtin_function.h"

namespace kv {

// Layers (layer_builtins.cpp).
KV_BUILTIN(F_layer_get_id);
KV_BUILTIN(F_layer_get_id_at_depth);
KV_BUILTIN(F_layer_get_depth);
KV_BUILTIN(F_layer_create);
KV_BUILTIN(F_layer_destroy);
KV_BUILTIN(F_layer_destroy_instances);
KV_BUILTIN(F_layer_add_instance);
KV_BUILTIN(F_layer_has_instance);
KV_BUILTIN(F_layer_set_visible);
KV_BUILTIN(F_layer_get_visible);
KV_BUILTIN(F_layer_exists);
KV_BUILTIN(F_layer_x);
KV_BUILTIN(F_layer_y);
KV_BUILTIN(F_layer_get_x);
KV_BUILTIN(F_layer_get_y);
KV_BUILTIN(F_layer_hspeed);
KV_BUILTIN(F_layer_vspeed);
KV_BUILTIN(F_layer_get_hspeed);
KV_BUILTIN(F_layer_get_vspeed);
KV_BUILTIN(F_layer_script_begin);
KV_BUILTIN(F_layer_script_end);
KV_BUILTIN(F_layer_shader);
KV_BUILTIN(F_layer_get_script_begin);
KV_BUILTIN(F_layer_get_script_end);
KV_BUILTIN(F_layer_get_shader);
KV_BUILTIN(F_layer_set_target_room);
KV_BUILTIN(F_layer_get_target_room);
KV_BUILTIN(F_layer_reset_target_room);
KV_BUILTIN(F_layer_get_all);
KV_BUILTIN(F_layer_get_all_elements);
KV_BUILTIN(F_layer_get_name);
KV_BUILTIN(F_layer_depth);
KV_BUILTIN(F_layer_get_element_layer);
KV_BUILTIN(F_layer_get_element_type);
KV_BUILTIN(F_layer_element_move);
KV_BUILTIN(F_layer_force_draw_depth);
KV_BUILTIN(F_layer_is_draw_depth_forced);
KV_BUILTIN(F_layer_get_forced_depth);
KV_BUILTIN(F_instance_activate_layer);
KV_BUILTIN(F_instance_deactivate_layer);

// Background elements (layer_background_builtins.cpp).
KV_BUILTIN(F_layer_background_get_id);
KV_BUILTIN(F_layer_background_exists);
KV_BUILTIN(F_layer_background_create);
KV_BUILTIN(F_layer_background_destroy);
KV_BUILTIN(F_layer_background_visible);
KV_BUILTIN(F_layer_background_htiled);
KV_BUILTIN(F_layer_background_vtiled);
KV_BUILTIN(F_layer_background_xscale);
KV_BUILTIN(F_layer_background_yscale);
KV_BUILTIN(F_layer_background_stretch);
KV_BUILTIN(F_layer_background_blend);
KV_BUILTIN(F_layer_background_alpha);
KV_BUILTIN(F_layer_background_index);
KV_BUILTIN(F_layer_background_speed);
KV_BUILTIN(F_layer_background_sprite);
KV_BUILTIN(F_layer_background_get_visible);
KV_BUILTIN(F_layer_background_get_sprite);
KV_BUILTIN(F_layer_background_get_htiled);
KV_BUILTIN(F_layer_background_get_vtiled);
KV_BUILTIN(F_layer_background_get_xscale);
KV_BUILTIN(F_layer_background_get_yscale);
KV_BUILTIN(F_layer_background_get_stretch);
KV_BUILTIN(F_layer_background_get_blend);
KV_BUILTIN(F_layer_background_get_alpha);
KV_BUILTIN(F_layer_background_get_index);
KV_BUILTIN(F_layer_background_get_speed);

// Sprite elements (layer_sprite_builtins.cpp).
KV_BUILTIN(F_layer_sprite_get_id);
KV_BUILTIN(F_layer_sprite_exists);
KV_BUILTIN(F_layer_sprite_create);
KV_BUILTIN(F_layer_sprite_destroy);
KV_BUILTIN(F_layer_sprite_change);
KV_BUILTIN(F_layer_sprite_index);
KV_BUILTIN(F_layer_sprite_speed);
KV_BUILTIN(F_layer_sprite_xscale);
KV_BUILTIN(F_layer_sprite_yscale);
KV_BUILTIN(F_layer_sprite_angle);
KV_BUILTIN(F_layer_sprite_blend);
KV_BUILTIN(F_layer_sprite_alpha);
KV_BUILTIN(F_layer_sprite_x);
KV_BUILTIN(F_layer_sprite_y);
KV_BUILTIN(F_layer_sprite_get_sprite);
KV_BUILTIN(F_layer_sprite_get_index);
KV_BUILTIN(F_layer_sprite_get_speed);
KV_BUILTIN(F_layer_sprite_get_xscale);
KV_BUILTIN(F_layer_sprite_get_yscale);
KV_BUILTIN(F_layer_sprite_get_angle);
KV_BUILTIN(F_layer_sprite_get_blend);
KV_BUILTIN(F_layer_sprite_get_alpha);
KV_BUILTIN(F_layer_sprite_get_x);
KV_BUILTIN(F_layer_sprite_get_y);

// Tile maps (tilemap_builtins.cpp).
KV_BUILTIN(F_layer_tilemap_get_id);
KV_BUILTIN(F_layer_tilemap_exists);
KV_BUILTIN(F_layer_tilemap_create);
KV_BUILTIN(F_layer_tilemap_destroy);
KV_BUILTIN(F_tilemap_tileset);
KV_BUILTIN(F_tilemap_x);
KV_BUILTIN(F_tilemap_y);
KV_BUILTIN(F_tilemap_set);
KV_BUILTIN(F_tilemap_set_at_pixel);
KV_BUILTIN(F_tilemap_get_tileset);
KV_BUILTIN(F_tilemap_get_tile_width);
KV_BUILTIN(F_tilemap_get_tile_height);
KV_BUILTIN(F_tilemap_get_width);
KV_BUILTIN(F_tilemap_get_height);
KV_BUILTIN(F_tilemap_set_width);
KV_BUILTIN(F_tilemap_set_height);
KV_BUILTIN(F_tilemap_get_x);
KV_BUILTIN(F_tilemap_get_y);
KV_BUILTIN(F_tilemap_get);
KV_BUILTIN(F_tilemap_get_at_pixel);
KV_BUILTIN(F_tilemap_get_cell_x_at_pixel);
KV_BUILTIN(F_tilemap_get_cell_y_at_pixel);
KV_BUILTIN(F_tilemap_clear);
KV_BUILTIN(F_draw_tilemap);
KV_BUILTIN(F_draw_tile);
KV_BUILTIN(F_tilemap_set_global_mask);
KV_BUILTIN(F_tilemap_get_global_mask);
KV_BUILTIN(F_tilemap_set_mask);
KV_BUILTIN(F_tilemap_get_mask);
KV_BUILTIN(F_tilemap_get_frame);

// Tile data (tile_data_builtins.cpp).
KV_BUILTIN(F_tile_set_empty);
KV_BUILTIN(F_tile_set_index);
KV_BUILTIN(F_tile_set_flip);
KV_BUILTIN(F_tile_set_mirror);
KV_BUILTIN(F_tile_set_rotate);
KV_BUILTIN(F_tile_get_empty);
KV_BUILTIN(F_tile_get_index);
KV_BUILTIN(F_tile_get_flip);
KV_BUILTIN(F_tile_get_mirror);
KV_BUILTIN(F_tile_get_rotate);

// Tile elements and the instance element (layer_tile_builtins.cpp).
KV_BUILTIN(F_layer_tile_exists);
KV_BUILTIN(F_layer_tile_create);
KV_BUILTIN(F_layer_tile_destroy);
KV_BUILTIN(F_layer_tile_change);
KV_BUILTIN(F_layer_tile_xscale);
KV_BUILTIN(F_layer_tile_yscale);
KV_BUILTIN(F_layer_tile_blend);
KV_BUILTIN(F_layer_tile_alpha);
KV_BUILTIN(F_layer_tile_x);
KV_BUILTIN(F_layer_tile_y);
KV_BUILTIN(F_layer_tile_region);
KV_BUILTIN(F_layer_tile_visible);
KV_BUILTIN(F_layer_tile_get_sprite);
KV_BUILTIN(F_layer_tile_get_xscale);
KV_BUILTIN(F_layer_tile_get_yscale);
KV_BUILTIN(F_layer_tile_get_blend);
KV_BUILTIN(F_layer_tile_get_alpha);
KV_BUILTIN(F_layer_tile_get_x);
KV_BUILTIN(F_layer_tile_get_y);
KV_BUILTIN(F_layer_tile_get_region);
KV_BUILTIN(F_layer_tile_get_visible);
KV_BUILTIN(F_layer_instance_get_instance);

}  // namespace kv
