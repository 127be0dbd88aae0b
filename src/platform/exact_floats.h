#pragma once

namespace hp {

// While one lives on this thread, jsonNumber (reflect.h) keeps a float's exact
// value instead of the double of its shortest text: for a reader inside the
// process that takes the numbers back as floats (the same floats, without the
// text), never for answers that are printed.
class ExactFloatsInJson {
public:
    ExactFloatsInJson();
    ~ExactFloatsInJson();
    ExactFloatsInJson(const ExactFloatsInJson&) = delete;
    ExactFloatsInJson& operator=(const ExactFloatsInJson&) = delete;

private:
    bool before_;
};

}  // namespace hp
