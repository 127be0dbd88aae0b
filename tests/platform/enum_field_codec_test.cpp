#include <gtest/gtest.h>

#include "platform/reflect.h"
#include "platform/ui/slide_direction.h"

namespace hp {
namespace {

// An enum given as a number takes an int field's range check: refused, never wrapped.
TEST(EnumFieldCodec, ReadsNamesAndNumbersAndRefusesNumbersOutOfRange) {
    const ReadContext context;
    SlideDirection direction = SlideDirection::leftToRight;
    FieldCodec<SlideDirection>::fromJson(direction, Json("topToBottom"), context);
    EXPECT_EQ(direction, SlideDirection::topToBottom);
    FieldCodec<SlideDirection>::fromJson(direction, Json(1), context);
    EXPECT_EQ(direction, SlideDirection::rightToLeft);
    for (const Json& outOfRange : {Json(4294967297LL), Json(-2147483649LL), Json(std::uint64_t{1} << 63)}) {
        EXPECT_THROW(FieldCodec<SlideDirection>::fromJson(direction, outOfRange, context), ReflectError)
            << outOfRange.dump();
        EXPECT_EQ(direction, SlideDirection::rightToLeft) << "left as it was";
    }
}

}  // namespace
}  // namespace hp
