#pragma once
#include <vector>

#include "ads/AdNetwork.h"
#include "platform/reflect.h"

namespace hp {

// One numbered ad sequence: a rotation of networks, one per request, with a
// network to fall back to when the rotation's shows nothing.
class AdSequence {
public:
    std::vector<AdNetwork> adSequence;
    AdNetwork failOver = AdNetwork::EMPTY;
    bool skipFirst = true;
    bool isFirst = true;
    int count = 0;

    int Count() const { return count; }
    void Count(int value) { count = value; }
    // Answers whether this is the first request, and makes it no longer so.
    bool IsFirst() {
        const bool first = isFirst;
        isFirst = false;
        return first;
    }

    static void reflect(Record<AdSequence>& r) {
        r.field("adSequence", &AdSequence::adSequence)
            .field("failOver", &AdSequence::failOver)
            .field("skipFirst", &AdSequence::skipFirst)
            .field("isFirst", &AdSequence::isFirst)
            .field("count", &AdSequence::count);
    }
};

}  // namespace hp
