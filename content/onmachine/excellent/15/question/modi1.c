/*
 * Compares t with s from each position of s and prints a count for three pairs.
 */
#include <stdio.h>

int fun(char *s, char *t)
{
    int n = 0, i, j;
    /* Moving by one place lets overlapping positions be tried too. */
    for (i = 0; s[i] != '\0'; i++)
    {
/**********found**********/
        for (j = 1; t[j] != '\0'; j++)
            if (s[i + j] != t[j])
                break;
/**********found**********/
        if (t[j] != '\0')
            n++;
    }
    return n;
}

int main(void)
{
    printf("%d\n", fun("asdasasdfgasdaszx67asdmklo", "as"));
    printf("%d\n", fun("aaaa", "aa"));
    printf("%d\n", fun("hello world", "xyz"));
    return 0;
}
