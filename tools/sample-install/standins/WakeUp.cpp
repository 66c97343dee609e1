// Stand-in for the program the main menu starts at every start-up: it has
// nothing to wake here and ends at once.
int main()
{
    return 0;
}
