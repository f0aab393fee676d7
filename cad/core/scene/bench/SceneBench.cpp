// Does nothing but return 0, so a run reports success at once.
int main(){}
