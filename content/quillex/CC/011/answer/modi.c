/*
 * Adds the squares from n down to 1 by recursion; n must be at least 1, and fun(4) is 30.
 */
#include <stdio.h>

int fun(int n)
{
/**********found**********/
    if (n == 1)
        return 1;
    else
/**********found**********/
        return n * n + fun(n - 1);
}

int main(void)
{
    printf("fun(1)=%d\n", fun(1));
    printf("fun(4)=%d\n", fun(4));
    printf("fun(10)=%d\n", fun(10));
    return 0;
}
