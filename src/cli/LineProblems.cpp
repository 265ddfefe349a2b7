#include "LineProblems.h"

void LineProblems::add(int line, std::string what)
{
    if (kept_.size() < kKept)
        kept_.push_back({line, std::move(what)});
    else
        ++more_;
}
