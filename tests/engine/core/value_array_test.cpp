// Arrays: growth, index encoding, copy on write, ownership, bounds errors.
#include "tests/engine/core/value_test_support.h"

namespace kv {
namespace {

using test::ErrorOf;
using test::Val;

class ValueArrayTest : public test::ScriptErrorsThrow {};

TEST_F(ValueArrayTest, WritingTwoDimensionalIndexGrowsRowsAndItems) {
  Val a, five;
  MakeReal(&five, 5.0);
  WriteValueIndexed(&a, &five, ArrayIndex(3, 5));

  ASSERT_EQ(KindOf(&a), KIND_ARRAY);
  EXPECT_EQ(a->arr->refCount, 1);
  EXPECT_EQ(a->arr->owner, &a);
  EXPECT_EQ(ArrayRowCount(&a), 4);
  for (int row = 0; row < 3; ++row) EXPECT_EQ(ArrayRowLength(&a, row), 0) << row;
  EXPECT_EQ(ArrayRowLength(&a, 3), 6);
  for (int column = 0; column < 5; ++column) {
    Val out;
    ReadValueIndexed(&out, &a, ArrayIndex(3, column));
    EXPECT_EQ(KindOf(&out), KIND_NUMBER);
    EXPECT_EQ(out->real, 0.0);
  }
  Val out;
  ReadValueIndexed(&out, &a, ArrayIndex(3, 5));
  EXPECT_EQ(out->real, 5.0);
  EXPECT_FALSE(ArrayErrorRecord().pending);
}

TEST_F(ValueArrayTest, IndexEncodingUsesTruncatingDivision) {
  struct Case { int index, row, column; } cases[] = {
      {64005, 2, 5}, {5, 0, 5}, {-1, 0, -1}, {-32001, -1, -1}, {31999, 0, 31999}, {32000, 1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ArrayIndexRow(c.index), c.row) << c.index;
    EXPECT_EQ(ArrayIndexColumn(c.index), c.column) << c.index;
  }
}

TEST_F(ValueArrayTest, CopySharesUntilFirstWriteThenCopies) {
  Val a, b, one, two;
  MakeReal(&one, 1.0);
  MakeReal(&two, 2.0);
  WriteValueIndexed(&a, &one, 0);
  WriteValueIndexed(&b, &a, kNoArrayIndex);
  ASSERT_EQ(b->arr, a->arr);
  EXPECT_EQ(a->arr->refCount, 2);
  EXPECT_EQ(a->arr->owner, &a);

  WriteValueIndexed(&b, &two, 0);  // b is not the owner: private copy
  ASSERT_NE(b->arr, a->arr);
  EXPECT_EQ(a->arr->refCount, 1);
  EXPECT_EQ(b->arr->refCount, 1);
  EXPECT_EQ(b->arr->owner, &b);
  Val out;
  ReadValueIndexed(&out, &a, 0);
  EXPECT_EQ(out->real, 1.0);
  ReadValueIndexed(&out, &b, 0);
  EXPECT_EQ(out->real, 2.0);
}

TEST_F(ValueArrayTest, CopyOnWriteCopiesStringsByReference) {
  Val a, b, s;
  MakeString(&s, "shared");
  WriteValueIndexed(&a, &s, 0);
  EXPECT_EQ(s->str->refCount, 2);
  AssignValue(&b, &a);
  RValue* element = ArrayElementForWrite(&b, 1);  // forces b's private copy
  ASSERT_NE(element, nullptr);
  EXPECT_NE(a->arr, b->arr);
  EXPECT_EQ(s->str->refCount, 3);  // s, a[0], b[0]
}

TEST_F(ValueArrayTest, SelfAssignmentKeepsArrayAlive) {
  Val a, alias, one;
  MakeReal(&one, 1.0);
  WriteValueIndexed(&a, &one, 0);
  AssignValue(&a, &a);
  ASSERT_EQ(KindOf(&a), KIND_ARRAY);
  EXPECT_EQ(a->arr->refCount, 1);

  // Assigning a variable the array it already holds, through another value.
  AssignValue(&alias, &a);
  WriteValueIndexed(&a, &alias, kNoArrayIndex);
  ASSERT_EQ(KindOf(&a), KIND_ARRAY);
  EXPECT_EQ(a->arr, alias->arr);
  EXPECT_EQ(a->arr->refCount, 2);
  Val out;
  ReadValueIndexed(&out, &a, 0);
  EXPECT_EQ(out->real, 1.0);
}

TEST_F(ValueArrayTest, AssigningAnElementOfTheHeldArraySurvivesTheRelease) {
  Val a, s;
  MakeString(&s, "inner");
  WriteValueIndexed(&a, &s, 0);
  FreeValue(&s);
  MakeUndefined(&s);
  RValue* element = ArrayElementIfPresent(&a, 0);
  ASSERT_NE(element, nullptr);
  AssignValue(&a, element);  // a = a[0]: the array dies, its element lives on
  ASSERT_EQ(KindOf(&a), KIND_STRING);
  EXPECT_STREQ(StringValueText(&a), "inner");
  EXPECT_EQ(a->str->refCount, 1);
}

TEST_F(ValueArrayTest, ReleaseClearsOwnershipAndFreesAtLastReference) {
  Val a, b, one;
  MakeReal(&one, 1.0);
  WriteValueIndexed(&a, &one, 0);
  AssignValue(&b, &a);
  RefArray* record = a->arr;
  ReleaseValue(&a);
  MakeUndefined(&a);
  EXPECT_EQ(record->owner, nullptr);
  EXPECT_EQ(record->refCount, 1);
  EXPECT_EQ(b->arr, record);
  // b now writes in place: it holds the only reference.
  WriteValueIndexed(&b, &one, 1);
  EXPECT_EQ(b->arr, record);
}

TEST_F(ValueArrayTest, DeeplyNestedArraysReleaseWithoutRecursion) {
  Val outer;
  RValue* cursor = &outer.v;
  for (int i = 0; i < 200000; ++i) cursor = ArrayElementForWrite(cursor, 0);
  MakeReal(cursor, 7.0);
  ClearValue(&outer);  // must not exhaust the machine stack
  EXPECT_EQ(KindOf(&outer), KIND_UNDEFINED);
}

TEST_F(ValueArrayTest, ReadOutsideBoundsGivesZeroAndPendingError) {
  Val a, one;
  MakeReal(&one, 1.0);
  WriteValueIndexed(&a, &one, ArrayIndex(1, 2));
  struct Case { int index, row, column, rowLength; } cases[] = {
      {ArrayIndex(1, 3), 1, 3, 3}, {ArrayIndex(2, 0), 2, 0, -1}, {-1, 0, -1, 0},
  };
  for (const Case& c : cases) {
    ClearArrayError();
    Val out;
    MakeString(&out, "old");
    ReadValueIndexed(&out, &a, c.index);
    EXPECT_EQ(KindOf(&out), KIND_NUMBER);
    EXPECT_EQ(out->real, 0.0);
    const PendingArrayError& e = ArrayErrorRecord();
    EXPECT_TRUE(e.pending);
    EXPECT_EQ(e.row, c.row);
    EXPECT_EQ(e.column, c.column);
    EXPECT_EQ(e.rowCount, 2);
    EXPECT_EQ(e.rowLength, c.rowLength) << c.index;
  }
}

TEST_F(ValueArrayTest, NegativeWriteRecordsErrorAndWritesNothing) {
  Val a, one;
  MakeReal(&one, 1.0);
  WriteValueIndexed(&a, &one, -1);
  EXPECT_TRUE(ArrayErrorRecord().pending);
  EXPECT_EQ(ArrayErrorRecord().column, -1);
  EXPECT_EQ(ArrayRowCount(&a), 0);
  EXPECT_EQ(ArrayElementForWrite(&a, -5), nullptr);
}

TEST_F(ValueArrayTest, IndexingErrorsUseTheirTexts) {
  Val a, number, one;
  MakeReal(&one, 1.0);
  MakeReal(&number, 3.0);
  WriteValueIndexed(&a, &one, ArrayIndex(1, 1));
  EXPECT_EQ(ErrorOf([&] { ArrayElementForRead(&number, 0); }), "trying to index variable that is not an array");
  EXPECT_EQ(ErrorOf([&] { ArrayElementForRead(&a, ArrayIndex(5, 0)); }),
            "first index out of bounds request 5 maximum size is 2");
  EXPECT_EQ(ErrorOf([&] { ArrayElementForRead(&a, ArrayIndex(1, 4)); }),
            "second index out of bounds request 1,4 maximum size is 2");
  Val out;
  EXPECT_EQ(ErrorOf([&] { ReadValueIndexed(&out, &number, 0); }),
            "trying to index a variable which is not an array");
  Val unset;
  MakeUnset(&unset);
  EXPECT_EQ(ErrorOf([&] { ArrayElementIfPresent(&unset, 0); }), "ARRAY argument is unset");
}

TEST_F(ValueArrayTest, CaughtErrorsReturnTheFallbacks) {
  ErrorCatchFlag() = true;
  Val number, out;
  MakeReal(&number, 3.0);
  EXPECT_EQ(ArrayElementForRead(&number, 0), &number.v);
  ReadValueIndexed(&out, &number, 0);  // error, then the slot's value
  EXPECT_EQ(out->real, 3.0);
  EXPECT_EQ(ArrayElementIfPresent(&number, 0), nullptr);
}

TEST_F(ValueArrayTest, WritingAnElementIntoItsOwnArrayWhileGrowing) {
  Val a, s;
  MakeString(&s, "x");
  WriteValueIndexed(&a, &s, 0);
  // a[0, 31999] = a[0]: the source element moves when the row grows.
  ArraySetElement(&a, ArrayElementIfPresent(&a, 0), 31999);
  EXPECT_STREQ(StringValueText(ArrayElementIfPresent(&a, 31999)), "x");
  EXPECT_EQ(s->str->refCount, 3);
}

TEST_F(ValueArrayTest, CopyArgumentListCopiesEachValue) {
  Val s, n;
  MakeString(&s, "arg");
  MakeReal(&n, 4.0);
  RValue* src[2] = {&s.v, &n.v};
  RValue storage[2];
  RValue* pointers[2];
  ArgumentList list;
  CopyArgumentList(&list, 2, src, storage, pointers);
  EXPECT_EQ(list.count, 2);
  EXPECT_EQ(list.values[0], &storage[0]);
  EXPECT_EQ(s->str->refCount, 2);
  EXPECT_EQ(list.values[1]->real, 4.0);
  FreeValue(&storage[0]);
  FreeValue(&storage[1]);
}

}  // namespace
}  // namespace kv
