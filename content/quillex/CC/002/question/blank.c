/*
 * Builds up an int from a long in a loop and prints it for four samples.
 */
#include <stdio.h>

int fun(long n)
{
    int s = 0;
    /* From here on -76 is treated as 76. */
    if (n < 0)
        n = -n;
/**********found**********/
    while (___1___)
    {
/**********found**********/
        s += ___2___;
/**********found**********/
        n = ___3___;
    }
    return s;
}

int main(void)
{
    long x[4] = {12345, 908, -76, 0};
    int i;
    for (i = 0; i < 4; i++)
        printf("%ld: %d\n", x[i], fun(x[i]));
    return 0;
}
