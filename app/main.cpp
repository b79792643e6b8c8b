// The dice-client executable: a thin host around the engine layer.
int main() { return 0; }
