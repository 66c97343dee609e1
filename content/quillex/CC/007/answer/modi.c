/*
 * Builds a number from the odd digits of n.
 */
#include <stdio.h>

long fun(long n)
{
    long t = 0, p = 1;
    int d;
    while (n > 0)
    {
        d = n % 10;
/**********found**********/
        if (d % 2 == 1)
        {
            /* p grows only when a digit is kept, so 27638531 gives 73531 without gaps. */
            t = t + d * p;
/**********found**********/
            p = p * 10;
        }
        n = n / 10;
    }
    return t;
}

int main(void)
{
    printf("%ld\n", fun(27638531L));
    printf("%ld\n", fun(123456789L));
    return 0;
}
