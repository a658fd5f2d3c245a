// The built-in catalogue's form: counts, numbering and pairing rules of the German content.
#include <gtest/gtest.h>
