// In-app products and purchases: the two lists the purchase service keeps,
// how records are found, reserved and invalidated, how the products are
// loaded at activation (from a list of map ids or a JSON text), how the
// store's answers (JSON objects) update the records, and the map forms in
// which scripts read them. A text field may be absent (std::nullopt), which
// matches nothing. Main thread only.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/value.h"

namespace kv {

using IAPText = std::optional<std::string>;

struct IAPProduct {
  IAPText id, title, description, price, type;
  bool verified = false;

  // The product definition map of an activation ("id", "title",
  // "description", "price" (a number becomes "%.2f"), "type", "itemType").
  void FromMap(int32_t map);
  // A product answer: the JSON strings of "productId", "title", "price",
  // "description", "type" (keys matched without regard to case).
  void FromJson(const std::string& json);
  // Clears the map, then "id" (always), "title", "description", "price",
  // "type" (when present) and "verified".
  void ToMap(int32_t map) const;
};

struct IAPPurchase {
  IAPText order, product, receipt, token, payload;
  int32_t response = 0;
  int32_t time = 0;
  int32_t state = -2;  // 0 purchased, -2 reserved (no answer yet)

  // A purchase answer; returns its "purchaseIndex", or -1.
  int FromJson(const std::string& json);
  // Clears the map, then "product", "order", "receipt", "payload", "token",
  // "status", "time", "response".
  void ToMap(int32_t map) const;
};

// The lists; a slot may be empty (null).
std::vector<std::unique_ptr<IAPProduct>>& IAP_Products();
std::vector<std::unique_ptr<IAPPurchase>>& IAP_Purchases();

// A number is an index (a product index must be in range); a text is matched
// byte for byte against the ids (order ids for purchases). -1 when none.
int IAP_FindProduct(const RValue* value);
int IAP_FindPurchase(const RValue* value);
// The first purchase of the product whose state is 0 (purchased), or -1.
int IAP_FindPurchased(const char* productId);
// The first empty purchase slot, else a new one at the end, holding a new record.
int IAP_ReservePurchase();
// Destroys every purchase of the product with this token.
void IAP_InvalidatePurchases(const IAPText& productId, const IAPText& token);

// Activation: the product list from a list of product definition map ids (in
// place of every product), or from a JSON object text whose keys are product
// ids and whose values are product definitions (appended).
void IAP_LoadProductsFromList(int32_t list);
void IAP_LoadProductsFromJson(const char* text);

// The store's answers, given the answer map the scripts will see and the
// answer's JSON text: each updates the records and adds its keys.
void IAP_ApplyProductAnswer(int32_t map, const std::string& json);
void IAP_ApplyPurchaseAnswer(int32_t map, const std::string& json);
void IAP_ApplyConsumeAnswer(int32_t map, const std::string& json);

// Both lists emptied (tests).
void IAP_ResetRecords();

}  // namespace kv
