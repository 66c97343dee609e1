/*
 * Prints a row of twelve values.
 */
#include <stdio.h>

long fun(int n)
{
    long f1 = 1, f2 = 1, f;
    int i;
    /* For n of 2 or less, zero and negatives included, the loop is not entered. */
    if (n <= 2)
        return 1;
/**********found**********/
    for (i = 3; i < n; i++)
    {
/**********found**********/
        f = f1 + f;
        f1 = f2;
        f2 = f;
    }
    return f2;
}

int main(void)
{
    int n;
    for (n = 1; n <= 12; n++)
        printf("%ld ", fun(n));
    printf("\n");
    return 0;
}
