/*
 * Compares the two lists as sets and gathers the differences in one string, so a single exception
 * reports them together.
 */
#include "common/catalogue_match.h"

#include <set>
#include <stdexcept>

namespace hp::tools {

void requireSameNames(const std::vector<std::string>& catalogue, const std::vector<std::string>& made, std::string_view what) {
    const std::set<std::string> wanted(catalogue.begin(), catalogue.end());
    std::set<std::string> seen;
    std::string problems;
    for (const std::string& name : made) {
        // insert reports false for a name already seen, so a name made three times is listed
        // twice.
        if (!seen.insert(name).second) problems += " made twice: " + name + ";";
        if (!wanted.contains(name)) problems += " not in the catalogue: " + name + ";";
    }
    for (const std::string& name : wanted) {
        if (!seen.contains(name)) problems += " missing: " + name + ";";
    }
    if (!problems.empty()) throw std::runtime_error(std::string(what) + " do not match the catalogue:" + problems);
}

}  // namespace hp::tools
