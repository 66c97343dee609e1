/*
 * Prints, for each n from 1 to 10, what the multiplying loop in fun returns.
 */
#include <stdio.h>

long fun(int n)
{
    int i;
/**********found**********/
    long f = 0;
/**********found**********/
    for (i = 1; i < n; i++)
        f = f * i;
    return f;
}

int main(void)
{
    int n;
    for (n = 1; n <= 10; n++)
        printf("%d!=%ld\n", n, fun(n));
    return 0;
}
