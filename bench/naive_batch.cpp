// The floor for the batch comparison: what a naive program would do with the
// same input, and far less care (strtof, the textbook formula in long
// double, printf "%.3f"). Not part of the product.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main() {
    char line[4096];
    while (std::fgets(line, sizeof line, stdin) != nullptr) {
        char* cursor = line;
        const float a = std::strtof(cursor, &cursor);
        const float b = std::strtof(cursor, &cursor);
        const float c = std::strtof(cursor, &cursor);
        const long double d = static_cast<long double>(b) * b - 4.0L * a * c;
        if (d >= 0) {
            const long double root = std::sqrt(d);
            std::printf("%.3f\t%.3f\n", static_cast<double>((-b + root) / (2.0L * a)),
                        static_cast<double>((-b - root) / (2.0L * a)));
        } else {
            const long double re = -b / (2.0L * a);
            const long double im = std::sqrt(-d) / (2.0L * a);
            std::printf("%.2f+%.2fi\t%.2f-%.2fi\n", static_cast<double>(re),
                        static_cast<double>(im), static_cast<double>(re), static_cast<double>(im));
        }
    }
    return 0;
}
