#include "engine/services/purchase/iap_records.h"

#include <json-c/json.h>
#include <strings.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/args.h"
#include "engine/data/ds/ds_entries.h"
#include "engine/data/ds/ds_handles.h"
#include "engine/data/ds/ds_list.h"
#include "engine/data/ds/ds_map.h"
#include "engine/data/files/json.h"
#include "engine/services/store/store_startup.h"

namespace kv {

namespace {

std::vector<std::unique_ptr<IAPProduct>> g_products;
std::vector<std::unique_ptr<IAPPurchase>> g_purchases;

bool IsNumber(const RValue* v) {
  const uint32_t k = KindOf(v);
  return k == KIND_NUMBER || k == KIND_INT32 || k == KIND_INT64 || k == KIND_BOOL;
}

double NumberOf(const RValue* v) {
  switch (KindOf(v)) {
    case KIND_INT32:
      return v->i32;
    case KIND_INT64:
      return static_cast<double>(v->i64);
    case KIND_BOOL:
    case KIND_NUMBER:
      return v->real;
    default:
      return NAN;
  }
}

IAPText TextOf(const RValue* v) {
  if (v == nullptr || KindOf(v) != KIND_STRING) return std::nullopt;
  const char* text = StringValueText(v);
  return std::string(text != nullptr ? text : "");
}

// The value of a text key in a live map (hold DsMutex), or null.
const RValue* MapValue(const CDS_Map* map, const char* key) {
  RValue k;
  MakeString(&k, key);
  const MapEntry* e = map->Find(&k);
  FreeValue(&k);
  return e != nullptr ? &e->value : nullptr;
}

// A JSON object of json-c, released when it goes; an answer text that is not
// an object gives an empty one.
class JsonObject {
 public:
  explicit JsonObject(const std::string& text) {
    json_object* parsed = text.empty() ? nullptr : json_tokener_parse(text.c_str());
    if (parsed != nullptr && json_object_is_type(parsed, json_type_object)) {
      object_ = parsed;
    } else if (parsed != nullptr) {
      json_object_put(parsed);
    }
  }
  ~JsonObject() {
    if (object_ != nullptr) json_object_put(object_);
  }
  JsonObject(const JsonObject&) = delete;
  JsonObject& operator=(const JsonObject&) = delete;

  // Calls fn(key, value) for every member whose value is not null.
  template <typename Fn>
  void ForEach(Fn&& fn) const {
    if (object_ == nullptr) return;
    json_object_object_foreach(object_, key, value) {
      if (value != nullptr && !json_object_is_type(value, json_type_null)) fn(key, value);
    }
  }

 private:
  json_object* object_ = nullptr;
};

bool Is(const char* key, const char* name) { return strcasecmp(key, name) == 0; }
std::string JsonText(json_object* v) {
  const char* s = json_object_get_string(v);
  return s != nullptr ? s : "";
}

// The number truncated toward zero, its low 32 bits (no overflow for any value).
int32_t Low32(double d) {
  if (!std::isfinite(d)) return 0;
  const double wrapped = std::fmod(std::trunc(d), 4294967296.0);
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(wrapped)));
}

int FindProductById(const std::string& id) {
  for (size_t i = 0; i < g_products.size(); ++i)
    if (g_products[i] && g_products[i]->id && *g_products[i]->id == id) return static_cast<int>(i);
  return -1;
}

int FindPurchaseByOrder(const IAPText& order) {
  if (!order) return -1;
  for (size_t i = 0; i < g_purchases.size(); ++i)
    if (g_purchases[i] && g_purchases[i]->order && *g_purchases[i]->order == *order) return static_cast<int>(i);
  return -1;
}

void AddText(int32_t map, const char* key, const IAPText& text) {
  DsMap_AddString(map, key, text ? text->c_str() : "");
}

// "product": the id, or the number 0 when there is none.
void AddProductKey(int32_t map, const IAPText& id) {
  if (id) {
    DsMap_AddString(map, "product", id->c_str());
  } else {
    DsMap_AddReal(map, "product", 0);
  }
}

}  // namespace

// --- records -------------------------------------------------------------------

void IAPProduct::FromMap(int32_t map) {
  DsMutexLock lock;
  const CDS_Map* m = DsMap_Get(map);
  if (m == nullptr) return;
  if (IAPText t = TextOf(MapValue(m, "id"))) id = t;
  if (IAPText t = TextOf(MapValue(m, "title"))) title = t;
  if (IAPText t = TextOf(MapValue(m, "description"))) description = t;
  if (const RValue* p = MapValue(m, "price")) {
    if (IsNumber(p)) {
      char text[64];
      std::snprintf(text, sizeof text, "%.2f", NumberOf(p));
      price = text;
    } else if (IAPText t = TextOf(p)) {
      price = t;
    }
  }
  if (IAPText t = TextOf(MapValue(m, "type"))) {
    type = t;
  } else if (IAPText item = TextOf(MapValue(m, "itemType"))) {
    type = item;
  }
}

void IAPProduct::FromJson(const std::string& json) {
  JsonObject(json).ForEach([this](const char* key, json_object* value) {
    if (!json_object_is_type(value, json_type_string)) return;
    if (Is(key, "productId")) id = JsonText(value);
    if (Is(key, "title")) title = JsonText(value);
    if (Is(key, "price")) price = JsonText(value);
    if (Is(key, "description")) description = JsonText(value);
    if (Is(key, "type")) type = JsonText(value);
  });
}

void IAPProduct::ToMap(int32_t map) const {
  DsMap_Clear(map);
  AddText(map, "id", id);
  if (title) DsMap_AddString(map, "title", title->c_str());
  if (description) DsMap_AddString(map, "description", description->c_str());
  if (price) DsMap_AddString(map, "price", price->c_str());
  if (type) DsMap_AddString(map, "type", type->c_str());
  DsMap_AddReal(map, "verified", verified ? 1 : 0);
}

int IAPPurchase::FromJson(const std::string& json) {
  int index = -1;
  JsonObject(json).ForEach([this, &index](const char* key, json_object* value) {
    if (Is(key, "orderId")) order = JsonText(value);
    if (Is(key, "productId")) product = JsonText(value);
    if (Is(key, "purchaseState")) state = json_object_get_int(value);
    if (Is(key, "purchaseTime")) time = Low32(json_object_get_double(value));
    if (Is(key, "purchaseToken")) token = JsonText(value);
    if (Is(key, "response")) response = json_object_get_int(value);
    if (Is(key, "developerPayload")) payload = JsonText(value);
    if (Is(key, "receipt")) receipt = JsonText(value);
    if (Is(key, "purchaseIndex")) index = json_object_get_int(value);
  });
  return index;
}

void IAPPurchase::ToMap(int32_t map) const {
  DsMap_Clear(map);
  AddText(map, "product", product);
  AddText(map, "order", order);
  AddText(map, "receipt", receipt);
  AddText(map, "payload", payload);
  AddText(map, "token", token);
  DsMap_AddReal(map, "status", state);
  DsMap_AddReal(map, "time", time);
  DsMap_AddReal(map, "response", response);
}

// --- lists ---------------------------------------------------------------------

std::vector<std::unique_ptr<IAPProduct>>& IAP_Products() { return g_products; }
std::vector<std::unique_ptr<IAPPurchase>>& IAP_Purchases() { return g_purchases; }

int IAP_FindProduct(const RValue* value) {
  if (IsNumber(value)) {
    const int32_t index = ArgToInt32(const_cast<RValue*>(value), 0);
    return index >= 0 && index < static_cast<int>(g_products.size()) ? index : -1;
  }
  const char* text = KindOf(value) == KIND_STRING ? StringValueText(value) : nullptr;
  return text != nullptr ? FindProductById(text) : -1;
}

int IAP_FindPurchase(const RValue* value) {
  if (IsNumber(value)) return ArgToInt32(const_cast<RValue*>(value), 0);  // the callers check the range
  const char* text = KindOf(value) == KIND_STRING ? StringValueText(value) : nullptr;
  return text != nullptr ? FindPurchaseByOrder(std::string(text)) : -1;
}

int IAP_FindPurchased(const char* productId) {
  if (productId == nullptr) return -1;
  for (size_t i = 0; i < g_purchases.size(); ++i) {
    const IAPPurchase* p = g_purchases[i].get();
    if (p != nullptr && p->product && *p->product == productId && p->state == 0) return static_cast<int>(i);
  }
  return -1;
}

int IAP_ReservePurchase() {
  for (size_t i = 0; i < g_purchases.size(); ++i) {
    if (g_purchases[i]) continue;
    g_purchases[i] = std::make_unique<IAPPurchase>();
    return static_cast<int>(i);
  }
  g_purchases.push_back(std::make_unique<IAPPurchase>());
  return static_cast<int>(g_purchases.size()) - 1;
}

void IAP_InvalidatePurchases(const IAPText& productId, const IAPText& token) {
  if (!productId || !token) return;
  for (size_t i = 0; i < g_purchases.size(); ++i) {
    const IAPPurchase* p = g_purchases[i].get();
    if (p == nullptr || p->product != productId || p->token != token) continue;
    Store_Console().Output("BILLING(R): Invalidating purchase %d\n", static_cast<int>(i));
    g_purchases[i].reset();
  }
}

// --- activation ------------------------------------------------------------------

void IAP_LoadProductsFromList(int32_t list) {
  const CDS_List* l = DsList_Get(list);
  if (l == nullptr) Ds_ReportBadHandle();
  const int32_t size = l != nullptr ? l->Size() : 0;
  g_products.clear();
  g_products.resize(static_cast<size_t>(size));
  for (int32_t i = 0; i < size; ++i) {
    const RValue* entry = l->GetItem(i);
    const double id = entry != nullptr ? NumberOf(entry) : NAN;
    if (!(id >= 0) || id > INT32_MAX) continue;  // this slot stays empty
    g_products[static_cast<size_t>(i)] = std::make_unique<IAPProduct>();
    g_products[static_cast<size_t>(i)]->FromMap(static_cast<int32_t>(id));
  }
}

void IAP_LoadProductsFromJson(const char* text) {
  const int32_t decoded = Json_Decode(text != nullptr ? text : "");
  if (decoded < 0) return;
  {
    DsMutexLock lock;
    const CDS_Map* m = DsMap_Get(decoded);
    for (const MapEntry* e = m != nullptr ? m->FindFirst() : nullptr; e != nullptr; e = m->FindNext(&e->key)) {
      auto product = std::make_unique<IAPProduct>();
      product->id = TextOf(&e->key);
      const double id = NumberOf(&e->value);
      if (id >= 0 && id <= INT32_MAX) product->FromMap(static_cast<int32_t>(id));
      g_products.push_back(std::move(product));
    }
  }
  Ds_DestroyMap(decoded);
}

// --- answers -----------------------------------------------------------------------

void IAP_ApplyProductAnswer(int32_t map, const std::string& json) {
  IAPProduct answer;
  answer.FromJson(json);
  int index = -1;
  if (answer.id) {
    index = FindProductById(*answer.id);
    if (index < 0) {
      g_products.push_back(std::make_unique<IAPProduct>());
      index = static_cast<int>(g_products.size()) - 1;
    }
    IAPProduct& product = *g_products[static_cast<size_t>(index)];
    product = answer;
    product.verified = true;
  }
  AddProductKey(map, answer.id);
  DsMap_AddReal(map, "index", index);
}

void IAP_ApplyPurchaseAnswer(int32_t map, const std::string& json) {
  IAPPurchase answer;
  const int answerIndex = answer.FromJson(json);
  int index = answerIndex;
  if (answer.product) {
    const int count = static_cast<int>(g_purchases.size());
    const IAPPurchase* at = answerIndex >= 0 && answerIndex < count ? g_purchases[answerIndex].get() : nullptr;
    // The record the answer names, else the one of its order, else the first
    // purchased one of its product, else a new one.
    if (at == nullptr || !at->product || strcasecmp(at->product->c_str(), answer.product->c_str()) != 0) {
      index = FindPurchaseByOrder(answer.order);
      if (index < 0) index = IAP_FindPurchased(answer.product->c_str());
      if (index < 0) index = IAP_ReservePurchase();
    }
    *g_purchases[static_cast<size_t>(index)] = answer;
  }
  DsMap_AddReal(map, "index", index);
  DsMap_AddReal(map, "response", answer.response);
}

void IAP_ApplyConsumeAnswer(int32_t map, const std::string& json) {
  IAPText product, token;
  bool consumed = false;
  JsonObject(json).ForEach([&](const char* key, json_object* value) {
    if (Is(key, "productId")) product = JsonText(value);
    if (Is(key, "token")) token = JsonText(value);
    if (Is(key, "consumed")) consumed = strcasecmp(JsonText(value).c_str(), "true") == 0;
  });
  if (product && consumed) {
    Store_Console().Output("BILLING(R): Product %s has been consumed\n", product->c_str());
    IAP_InvalidatePurchases(product, token);
  }
  AddProductKey(map, product);
  DsMap_AddReal(map, "consumed", consumed ? 1 : 0);
}

void IAP_ResetRecords() {
  g_products.clear();
  g_purchases.clear();
}

}  // namespace kv
