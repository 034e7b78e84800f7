// Placeholder; the options and hosts are written in their own change.
int main() { return 0; }
