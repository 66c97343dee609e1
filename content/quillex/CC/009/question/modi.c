/*
 * Runs fun over four sample words and prints YES for a non-zero result, NO for zero.
 */
#include <stdio.h>
#include <string.h>

int fun(char *s)
{
    int i, n;
    n = strlen(s);
    /* A middle character has no partner, so length 5 visits indices 0 and 1. */
    for (i = 0; i < n / 2; i++)
/**********found**********/
        if (s[i] != s[n - i])
/**********found**********/
            return 1;
    return 1;
}

int main(void)
{
    char *w[4] = {"level", "abcba", "abccba", "abcab"};
    int i;
    for (i = 0; i < 4; i++)
        printf("%s: %s\n", w[i], fun(w[i]) ? "YES" : "NO");
    return 0;
}
