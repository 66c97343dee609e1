/*
 * Finds the greatest common divisor by repeated remainders: (48,18) becomes (18,12), (12,6),
 * (6,0), giving 6.
 */
#include <stdio.h>

int fun(int m, int n)
{
    int r;
    while (n != 0)
    {
/**********found**********/
        r = m % n;
        m = n;
        n = r;
    }
/**********found**********/
    return m;
}

int main(void)
{
    printf("gcd(48,18)=%d\n", fun(48, 18));
    printf("gcd(17,5)=%d\n", fun(17, 5));
    printf("gcd(100,75)=%d\n", fun(100, 75));
    return 0;
}
