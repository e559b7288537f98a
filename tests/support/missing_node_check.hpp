#pragma once
// The check every test program runs: a test fails when its run logged a failed lookup of a needed node.

#include <string>
#include <vector>

namespace testsupport {

/// Hands over the missing-node errors logged so far in this test and forgets them, for a test that
/// provokes one on purpose.
std::vector<std::string> take_missing_node_errors();

}  // namespace testsupport
