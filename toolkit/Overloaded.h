#pragma once

namespace toolkit {

// One callable from several lambdas, for std::visit over a variant: each alternative goes to the lambda that
// takes it.
template <class... Lambdas> struct Overloaded : Lambdas... { using Lambdas::operator()...; };

} // namespace toolkit
