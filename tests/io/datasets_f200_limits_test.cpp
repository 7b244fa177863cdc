// F data sets 200 to 299: every bounded value accepted at its limit and
// refused just beyond it.
#include "support/limit_rows.h"

namespace {
// The common message has no line end for these numbers, a line end elsewhere.
bool bareMessage(int n) {
  // Numbers that fall between the listed ones get the line end: 205, 220 and 228 return false,
  // 204, 227 and 270 return true. A data set added to the table therefore counts as having a line
  // end until its number is listed here.
  return n <= 204 || n == 206 || n == 209 || n == 210 || n == 218 || n == 219 || (n >= 221 && n <= 227) ||
         (n >= 229 && n <= 233) || n == 270;
}
LimitRow F(int n, const char* accepted, const char* refused) {
  // commonLimit asks whether the message has a line end, the opposite of what bareMessage answers,
  // hence the negation: 270 passes false, 271 passes true.
  return commonLimit('F', n, accepted, refused, !bareMessage(n));
}
// message is a std::string so that one helper takes both the text unsetScale puts together and the
// constant kF205.
LimitRow own(const char* accepted, const char* refused, const std::string& message) {
  return {accepted, refused, 2, message};
}
// index is the place of the value on the data set line, with the leading integer counted as 1, so
// k is value 2 and the pressure value 5. value comes as text and not as a number, because the
// message has to show it as the row writes it: "9.9e-11" stays "9.9e-11".
std::string unsetScale(const char* name, int index, const char* value) {
  // The sum has to begin with a std::string, since two plain character pointers cannot be added.
  // name brings its own "of": "of k", 2 and "9.9e-11" give "The residual scale of k (value 2) is
  // 9.9e-11: a scale below ...".
  return std::string("Error for F 200 in control\nThe residual scale ") + name + " (value " + std::to_string(index) +
         ") is " + value +
         ": a scale below 1e-10 is taken as not set, and the flow would stop at its first iteration with \"residual "
         "not set\"\n";
}
// The refusal table in datasets_f200_test.cpp expects the same three lines, there also for a
// missing float, so a change of the wording has to be made in both places.
constexpr const char* kF205 =
    "Error for F 205 in control\nTwo parameters are needed, one integer and one float\n"
    "The float should be larger than 0.0\n";
}  // namespace

TEST(DataSetsF200, EachLimitIsAcceptedAndTheValueBeyondRefused) {
  // The leading integer decides which later values can be tested. The velocity and pressure scales
  // of F 200 are tested with 2, the second value of F 273 with 2, and the limits of F 287 with 6,
  // where the first limit may equal the second (2 2) but not exceed it (2.001 2). The rows
  // refusing -1 for F 238 and F 292 also change the second value, but to one that is itself
  // allowed, so -1 remains the only cause.
  expectLimits({
        // A residual scale below 1e-10 counts as not set: refused with that
        // reason; a negative one with the common message.
        F(200, "F 200 1 0.1 0.1", "F 200 0 0.1 0.1"), F(200, "F 200 1 1e-10 0.1", "F 200 1 -0.001 0.1"),
        F(200, "F 200 1 0.1 1e-10", "F 200 1 0.1 -0.001"),
        F(200, "F 200 2 0.1 0.1 1e-10 0.1", "F 200 2 0.1 0.1 -0.001 0.1"),
        F(200, "F 200 2 0.1 0.1 0.1 1e-10", "F 200 2 0.1 0.1 0.1 -0.001"),
        own("F 200 1 1e-10 0.1", "F 200 1 9.9e-11 0.1", unsetScale("of k", 2, "9.9e-11")),
        own("F 200 1 0.1 1e-10", "F 200 1 0.1 0", unsetScale("of epsilon", 3, "0")),
        own("F 200 2 0.1 0.1 1e-10 0.1", "F 200 2 0.1 0.1 9.9e-11 0.1", unsetScale("of the velocities", 4, "9.9e-11")),
        own("F 200 2 0.1 0.1 0.1 1e-10", "F 200 2 0.1 0.1 0.1 0", unsetScale("of the pressure", 5, "0")),
        F(201, "F 201 1 4 1", "F 201 0 4 1"), F(201, "F 201 5 4 1", "F 201 6 4 1"),
        F(201, "F 201 1 1 1", "F 201 1 0 1"), F(201, "F 201 1 4 1", "F 201 1 4 0"),
        F(202, "F 202 0 0", "F 202 -1 0"), F(202, "F 202 0 0", "F 202 0 -0.001"),
        own("F 205 0 0", "F 205 0 -0.001", kF205),
        F(212, "F 212 0", "F 212 -1"), F(213, "F 213 0 0", "F 213 -1 0"),
        F(214, "F 214 0 0 0 0 0", "F 214 -1 0 0 0 0"), F(215, "F 215 0 0", "F 215 -1 0"),
        F(216, "F 216 0 0", "F 216 -1 0"), F(217, "F 217 0 0 0", "F 217 -1 0 0"),
        F(237, "F 237 1 5", "F 237 0 5"), F(237, "F 237 9 5", "F 237 10 5"),
        F(237, "F 237 3 1e-20", "F 237 3 -0.001"),
        own("F 237 3 1e-20", "F 237 3 9.9e-21", "Error for F 237, group 3: discharge is too low\n"),
        F(238, "F 238 0 -20000", "F 238 -1 0"), F(238, "F 238 0 -20000", "F 238 0 -20000.01"),
        F(239, "F 239 0 350", "F 239 -1 350"), F(239, "F 239 50 0", "F 239 50 -1"),
        F(241, "F 241 0", "F 241 -1"),
        own("F 242 1", "F 242 0", "Error for F 242 in control\nInvalid number on data set: 0\n"),
        F(244, "F 244 0 0.8", "F 244 -0.001 0.8"), F(244, "F 244 1 0.8", "F 244 1.001 0.8"),
        F(244, "F 244 0.5 0", "F 244 0.5 -0.001"), F(244, "F 244 0.5 1", "F 244 0.5 1.001"),
        F(247, "F 247 1e5 0.4", "F 247 99999 0.4"), F(247, "F 247 5e10 0.4", "F 247 5.001e10 0.4"),
        F(247, "F 247 6.5e7 0", "F 247 6.5e7 -0.001"), F(247, "F 247 6.5e7 0.4999", "F 247 6.5e7 0.5"),
        F(250, "F 250 0", "F 250 -1"), F(251, "F 251 0", "F 251 -1"), F(252, "F 252 0", "F 252 -0.001"),
        F(253, "F 253 0", "F 253 -1"), F(255, "F 255 0", "F 255 -1"), F(256, "F 256 1e-9", "F 256 0"),
        F(257, "F 257 0", "F 257 -1"), F(258, "F 258 0", "F 258 -1"), F(259, "F 259 0", "F 259 -1"),
        F(261, "F 261 0 0.5", "F 261 -1 0.5"), F(261, "F 261 0 0", "F 261 0 -0.001"),
        F(262, "F 262 0 1", "F 262 -1 1"), F(262, "F 262 0 0", "F 262 0 -0.001"),
        F(263, "F 263 1 0", "F 263 0 0"), F(263, "F 263 9 0", "F 263 10 0"), F(263, "F 263 1 0", "F 263 1 -1"),
        F(265, "F 265 0.001", "F 265 0.00099"), F(265, "F 265 0.999", "F 265 0.9991"),
        F(266, "F 266 0 0.65 0", "F 266 -1 0.65 0"), F(266, "F 266 0 0 0", "F 266 0 -0.001 0"),
        F(266, "F 266 0 0.65 0", "F 266 0 0.65 -0.001"),
        F(267, "F 267 0", "F 267 -1"), F(268, "F 268 0", "F 268 -1"),
        F(269, "F 269 0 1", "F 269 -1 1"), F(269, "F 269 1 0", "F 269 1 -1"),
        F(270, "F 270 0 1 1", "F 270 -1 1 1"), F(270, "F 270 0 0.01 1", "F 270 0 0.0099 1"),
        F(270, "F 270 0 70 1", "F 270 0 70.001 1"), F(270, "F 270 0 1 0.01", "F 270 0 1 0.0099"),
        F(270, "F 270 0 1 70", "F 270 0 1 70.001"),
        F(271, "F 271 0", "F 271 -1"), F(272, "F 272 0", "F 272 -1"),
        F(273, "F 273 0", "F 273 -1"),
        own("F 273 2 0", "F 273 2 -0.001", "Error for 2nd parameter on F 273 data set in control file\n"),
        F(274, "F 274 0", "F 274 -1"),
        F(275, "F 275 0 1.92", "F 275 -0.001 1.92"), F(275, "F 275 1.44 0", "F 275 1.44 -0.001"),
        F(276, "F 276 0", "F 276 -1"), F(277, "F 277 0", "F 277 -1"), F(278, "F 278 0", "F 278 -1"),
        F(279, "F 279 0", "F 279 -1"), F(280, "F 280 0", "F 280 -1"),
        F(281, "F 281 0 1", "F 281 -1 1"), F(281, "F 281 0 0", "F 281 0 -0.001"),
        F(282, "F 282 0", "F 282 -1"), F(283, "F 283 0", "F 283 -1"), F(284, "F 284 0", "F 284 -1"),
        F(285, "F 285 0 0", "F 285 -1 0"), F(285, "F 285 0 0", "F 285 0 -1"),
        F(287, "F 287 0", "F 287 -1"),
        own("F 287 6 0 2", "F 287 6 -0.001 2", "Error for F 287 6 in control\n"),
        own("F 287 6 2 2", "F 287 6 2.001 2", "Error for F 287 6 in control\n"),
        F(289, "F 289 0 0 0 0", "F 289 -1 0 0 0"), F(289, "F 289 0 0 0 0", "F 289 0 -1 0 0"),
        F(289, "F 289 0 0 0 0", "F 289 0 0 -1 0"), F(289, "F 289 0 0 0 0", "F 289 0 0 0 -1"),
        F(290, "F 290 0 0", "F 290 -0.001 0"),
        F(291, "F 291 0 0 0", "F 291 -1 0 0"), F(291, "F 291 0 0 0", "F 291 0 -1 0"),
        F(291, "F 291 0 0 0", "F 291 0 0 -1"),
        F(292, "F 292 0 1e-20", "F 292 -1 1"), F(292, "F 292 0 1e-20", "F 292 0 9.9e-21"),
        F(293, "F 293 0", "F 293 -1"), F(295, "F 295 0", "F 295 -0.001"), F(296, "F 296 0", "F 296 -1"),
        F(297, "F 297 2", "F 297 1"), F(297, "F 297 4", "F 297 5"),
        F(298, "F 298 0 1 1", "F 298 -1 1 1"), F(298, "F 298 0 2e20 1", "F 298 0 2.001e20 1"),
        F(298, "F 298 0 1 2e20", "F 298 0 1 2.001e20"),
        F(299, "F 299 0", "F 299 -1")});
}
