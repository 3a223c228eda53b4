#include "ui/demo/tap.h"

#include <cstdio>

namespace mc::demo {

long WaitClock::MillisecondsSince(Clock::time_point start) const {
  if (fixed_ms_) return *fixed_ms_;
  return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

// Built by appending: GCC 12 at -O3 warns falsely (-Wrestrict) on a
// literal + string + literal.
std::string InQuotes(const std::string& text) {
  std::string quoted(1, '"');
  quoted += text;
  quoted += '"';
  return quoted;
}

std::string Quoted(const Entry& entry) { return InQuotes(QuoteStart(FormatRecord(entry.record))); }

std::string Hex(std::uint32_t value) {
  char text[12];
  std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(value));
  return text;
}

}  // namespace mc::demo
