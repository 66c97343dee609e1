/*
 * Prints the primes up to 30 by trial division.
 */
#include <stdio.h>

int fun(int x)
{
    int i;
    /* Without this, 1 would skip the loop and pass as prime. */
    if (x < 2)
        return 0;
/**********found**********/
    for (i = 2; i < x; i++)
/**********found**********/
        if (x % i == 0)
            return 0;
/**********found**********/
    return 1;
}

int main(void)
{
    int x;
    for (x = 1; x <= 30; x++)
        if (fun(x))
            printf("%d ", x);
    printf("\n");
    return 0;
}
