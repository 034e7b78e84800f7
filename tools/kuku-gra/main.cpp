// Placeholder; written in its own change.
int main() { return 0; }
