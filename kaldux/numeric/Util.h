#pragma once
// Small utilities shared by the library: console answers with defaults, the working
// directory as IGOR scripts name it, printing of vectors and matrices, clamping, the values
// of a variadic setter.
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace kaldux {

// The first character of the next console line; the default for an empty line or at the
// end of the input.
char getChar(char defaultValue);
// The integer at the start of the next console line (0 when it holds no number);
// the default for an empty line or at the end of the input.
int getInteger(int defaultValue);
// The same for a floating-point number.
double getDouble(double defaultValue);

// The working directory in the colon-separated form of IGOR scripts:
// /Users/a/b gives "Macintosh HD:Users:a:b:".
std::string getMacIgorDir();

// n lines of m values "\t%f", and one line of n values.
void printMatrix(std::FILE* stream, double** matrix, int n, int m);
void printVector(std::FILE* stream, const double* vector, int n);

// x clamped to [lower, upper].
double normalize(double x, double lower, double upper);

// The count doubles of a variadic call (count >= 1): first, then count - 1 read from args.
std::vector<double> variadicDoubles(double first, int count, std::va_list args);

}  // namespace kaldux
