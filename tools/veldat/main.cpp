#include <iostream>
int main() { std::cerr << "veldat: being built\n"; return 1; }
